// Materials, per-renderer instances and property blocks.
#include <gtest/gtest.h>

#include "engine/object/Lifetime.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace enginetest;
using namespace rendertest;

namespace {

// Checks how a renderer moves between a shared material and a copy of its own, how property blocks
// sit on top of either, and how named properties are stored by kind. The renderer tests hand a
// material to a box from MakeBox, then compare pointers to tell sharing from copying, and values
// to show which object a write reached. Calling material() can itself make the copy and change
// what the renderer draws, so the order of calls in these tests matters.
class RenderMaterialTest : public EngineTest {};

TEST_F(RenderMaterialTest, MaterialInstancingLeavesTheSharedMaterialUntouched) {
    auto toon = std::make_shared<Material>("Toon", "Toon/Lit");
    toon->SetColor(Color::white());
    toon->SetFloat("_OtlWidth", 0.02f);
    MeshRenderer* a = MakeBox("a", {});
    MeshRenderer* b = MakeBox("b", {});
    a->SetSharedMaterial(toon);
    b->SetSharedMaterial(toon);

    // The copy is taken by this call, so it starts with the values toon holds now: the shader and
    // the width of 0.02 carry over, and only the name gains a suffix.
    std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, toon);
    EXPECT_EQ(own->name(), "Toon (Instance)");
    EXPECT_EQ(own->shaderName(), "Toon/Lit");
    EXPECT_FLOAT_EQ(own->GetFloat("_OtlWidth"), 0.02f);
    own->SetColor(Color::red());
    own->SetFloat("_OtlWidth", 0.0f);

    // Read after the copy went to red and zero width, so these checks would fail if the two
    // materials shared their property storage.
    EXPECT_EQ(toon->color(), Color::white());
    EXPECT_FLOAT_EQ(toon->GetFloat("_OtlWidth"), 0.02f);
    EXPECT_EQ(b->sharedMaterial(), toon);
    EXPECT_EQ(a->material(), own);        // one copy per renderer, not one per call
    EXPECT_EQ(a->sharedMaterial(), own);  // the renderer now draws its copy
    EXPECT_TRUE(a->HasInstancedMaterial());

    a->SetSharedMaterial(toon);  // back to the shared one; the next material() copies again
    EXPECT_FALSE(a->HasInstancedMaterial());
    // The test still holds own, so its address cannot be reused and a different pointer really
    // means a new copy.
    EXPECT_NE(a->material(), own);

    auto flash = std::make_shared<Material>("Flash");
    b->SetMaterial(flash);  // given as its own: no further copy
    EXPECT_EQ(b->material(), flash);
}

TEST_F(RenderMaterialTest, ACopiedObjectSharesMaterialsUntilItAsks) {
    auto toon = std::make_shared<Material>("Toon");
    MeshRenderer* original = MakeBox("dino", {});
    original->SetSharedMaterial(toon);
    // Gives the original a copy of its own before it is cloned, so the clone starts from an
    // instance and not from toon.
    std::shared_ptr<Material> originalOwn = original->material();
    MeshRenderer* copy = Instantiate(original->gameObject())->GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    // The clone points at the original's instance but does not count it as its own. That is why
    // its first material() call copies again, and a write through the clone cannot recolour the
    // original.
    EXPECT_EQ(copy->sharedMaterial(), originalOwn);
    EXPECT_FALSE(copy->HasInstancedMaterial());
    EXPECT_NE(copy->material(), originalOwn);
}

TEST_F(RenderMaterialTest, MaterialsOfSeveralSlotsAndARendererWithoutAny) {
    MeshRenderer* r = MakeBox("r", {});
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    // Asking a renderer without a material still returns one, an instance of the default, so the
    // result is never null here.
    std::shared_ptr<Material> made = r->material();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Default-Material (Instance)");

    auto body = std::make_shared<Material>("Body"), eyes = std::make_shared<Material>("Eyes");
    r->SetSharedMaterials({body, eyes});
    // Every slot is copied and slot order is kept, so Eyes stays at index 1. Comparing the vectors
    // below compares pointers, which shows that a second call makes no new copies.
    std::vector<std::shared_ptr<Material>> own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1]->name(), "Eyes (Instance)");
    EXPECT_EQ(r->materials(), own);
    EXPECT_EQ(r->sharedMaterials(), own);
}

TEST_F(RenderMaterialTest, PropertyBlocksOverrideWithoutTouchingMaterials) {
    auto toon = std::make_shared<Material>("Toon");
    toon->SetColor("_Color", Color::white());
    toon->SetFloat("_ShnIntense", 0.0f);
    MeshRenderer* a = MakeBox("a", {});
    MeshRenderer* b = MakeBox("b", {});
    a->SetSharedMaterial(toon);
    b->SetSharedMaterial(toon);

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red());
    a->SetPropertyBlock(block);
    block.SetFloat("_ShnIntense", 0.5f);  // a later change reaches only renderers it is applied to again
    b->SetPropertyBlock(block);

    // Lookup is settled per property: the block wins where it has the name, otherwise the material
    // answers. Here the red comes from the block of a, while its intensity of 0 comes from toon.
    EXPECT_EQ(a->GetEffectiveColor("_Color"), Color::red());
    EXPECT_FLOAT_EQ(a->GetEffectiveFloat("_ShnIntense"), 0.0f);  // from the material
    EXPECT_FLOAT_EQ(b->GetEffectiveFloat("_ShnIntense"), 0.5f);
    EXPECT_EQ(toon->color(), Color::white());
    EXPECT_FALSE(a->HasInstancedMaterial());

    MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::red());
    EXPECT_FLOAT_EQ(read.GetFloat("_ShnIntense"), 0.5f);
    // Applying an empty block is how an override is removed: the renderer reports no block, and
    // the colour falls back to toon's white.
    a->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(a->HasPropertyBlock());
    EXPECT_EQ(a->GetEffectiveColor("_Color"), Color::white());
}

TEST_F(RenderMaterialTest, NamesOfEveryLengthAreToldApartByEachCharacter) {
    // Lengths around the word-wide compares (7, 8, 9, 15, 16, 17 and beyond), each name
    // changed at its first, a middle and its last character.
    for (size_t length : {1u, 7u, 8u, 9u, 12u, 15u, 16u, 17u, 24u}) {
        std::string name;
        for (size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
        // For length 9 the name is abcdefghi and the variants are #bcdefghi, abcd#fghi and
        // abcdefgh#. At length 1 all three positions are 0, which only repeats the check on a
        // fresh block.
        for (size_t at : {size_t{0}, length / 2, length - 1}) {
            std::string other = name;
            other[at] = '#';
            MaterialPropertyBlock block;
            block.SetFloat(name, 1.0f);
            EXPECT_TRUE(block.HasFloat(name)) << name;
            EXPECT_FALSE(block.HasProperty(other)) << name << " / " << other;
            EXPECT_FALSE(block.HasProperty(name + "x")) << name;
            // A stored name must not match its own prefix. For length 1 the prefix is the empty
            // name, which must be absent too.
            EXPECT_FALSE(block.HasProperty(name.substr(0, length - 1))) << name;
            block.SetFloat(other, 2.0f);  // a name that differs adds a property of its own
            EXPECT_EQ(block.GetPropertyNames(ShaderPropertyType::Float).size(), 2u);
            EXPECT_FLOAT_EQ(block.GetFloat(name), 1.0f) << name;
            EXPECT_FLOAT_EQ(block.GetFloat(other), 2.0f) << other;
        }
    }
}

TEST_F(RenderMaterialTest, PropertiesByKind) {
    Material m("m");
    EXPECT_FALSE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Color::clear());  // unset reads as zero
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);

    m.SetColor("_Overlay", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_TRUE(m.HasColor("_Overlay"));
    EXPECT_EQ(m.GetVector("_Overlay"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));  // colours are vectors
    // An int is kept under the float kind: it reads back as 3.0 through GetFloat, and _Stencil is
    // listed among the Float names at the end.
    m.SetInt("_Stencil", 3);
    EXPECT_EQ(m.GetInt("_Stencil"), 3);
    EXPECT_FLOAT_EQ(m.GetFloat("_Stencil"), 3.0f);
    m.SetFloat("_Overlay", 1.0f);  // one name, one kind: set again as a float it is a float
    EXPECT_TRUE(m.HasFloat("_Overlay"));
    EXPECT_EQ(m.GetColor("_Overlay"), Color::clear());

    EXPECT_EQ(m.mainTextureScale(), Vector2(1, 1));
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0, 0));
    // Set before there is a texture, so the check after SetMainTexture shows that assigning one
    // does not reset the offset.
    m.SetMainTextureOffset({0.25f, 0});
    auto icon = std::make_shared<Texture2D>("icon", 64, 64);
    m.SetMainTexture(icon);
    EXPECT_EQ(m.mainTexture(), icon);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0));  // the texture kept its offset

    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
    m.SetRenderQueue(RenderQueue::Transparent);
    m.EnableKeyword("_OUTLINE");
    // Enabling a keyword twice keeps one entry, which the count of 1 on the copy confirms.
    m.EnableKeyword("_OUTLINE");
    Material copy(m);
    EXPECT_EQ(copy.renderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(copy.shaderKeywords().size(), 1u);
    copy.SetFloat("_Stencil", 9);
    EXPECT_EQ(m.GetInt("_Stencil"), 3);
    m.DisableKeyword("_OUTLINE");
    EXPECT_FALSE(m.IsKeywordEnabled("_OUTLINE"));
    EXPECT_EQ(m.GetPropertyNames(ShaderPropertyType::Float), (std::vector<std::string>{"_Overlay", "_Stencil"}));
}

} // namespace
