/*
 * Plays sounds through the scene's AudioController and checks the AudioSource objects that result:
 * their clip, position, priority, mixer group and pooling. Finished sounds go back to pooledItems,
 * from which later plays take them again, so several tests step the engine by exact frame counts
 * to reach the moment of return. Volumes are followed from the setter through the mixer to the
 * saved data. The last two tests drive the BackgroundAudio and EnableAudio components, which start
 * sounds from the frame loop.
 */
#include "fx/audio/AudioController.h"

#include <gtest/gtest.h>

#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "fx/audio/BackgroundAudio.h"
#include "fx/audio/EnableAudio.h"
#include "tests/fx/AudioFixture.h"

namespace game::testing {
namespace {

TEST_F(AudioTest, VariantsPlayInACycleFromARandomStart) {
    // The index has to be read before the first play, because each play moves it on. From a start
    // of 2, the four plays give pop_c, pop_a, pop_b and pop_c, so the wrap is covered wherever the
    // cycle begins.
    const int start = AudioConfig::GetAudio("pop").index;
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 3);
    const char* names[] = {"pop_a", "pop_b", "pop_c"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ClipOf(audio->Play2DAudioClip("pop", false)), names[(start + i) % 3]);

    // Writing the index changes the shared entry itself, which pins the cycle so that the next
    // sequence can be spelled out in full.
    AudioConfig::GetAudio("pop").index = 2;
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i) played.push_back(ClipOf(audio->Play2DAudioClip("pop", false)));
    EXPECT_EQ(played, (std::vector<std::string>{"pop_c", "pop_a", "pop_b", "pop_c", "pop_a"}));
}

TEST_F(AudioTest, EmptyOrUnknownIdsPlayNothing) {
    EXPECT_EQ(audio->Play2DAudioClip("", true), nullptr);
    EXPECT_EQ(audio->Play2DAudioClip("no_such_sound", true), nullptr);
    EXPECT_EQ(audio->Play3DAudioClip("no_such_sound", {1, 2, 3}, false, false), nullptr);
    // A null result alone would not rule out a source left behind by a failed play, so the scene
    // is searched too.
    EXPECT_TRUE(engine::FindObjectsOfType<engine::AudioSource>().empty());
}

TEST_F(AudioTest, TryPlay2DPlaysOnTheScenesControllerAndNothingWithoutOne) {
    auto played = AudioController::TryPlay2D("pop", false);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->id, "pop");
    EXPECT_EQ(played->audioSource->spatialBlend(), 0.0f);
    EXPECT_EQ(AudioController::TryPlay2D("", true), nullptr);
    EXPECT_EQ(AudioController::TryPlay2D("no_such_sound", true), nullptr);

    engine::Destroy(audio->gameObject());
    // The controller is only marked by Destroy. The step completes its removal, after which
    // Instance() reads null.
    engine::Engine::Step();
    ASSERT_EQ(AudioController::Instance(), nullptr);
    EXPECT_EQ(AudioController::TryPlay2D("pop", true), nullptr) << "no controller: nothing plays, nothing fails";
}

TEST_F(AudioTest, TwoDimensionalSoundsAreFlatAndHighPriority) {
    auto flat = audio->Play2DAudioClip("pop", false);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->id, "pop");
    EXPECT_EQ(flat->audioSource->priority(), 0);
    EXPECT_EQ(flat->audioSource->spatialBlend(), 0.0f);
    EXPECT_EQ(flat->audioSource->pitch(), 1.0f);
    EXPECT_FALSE(flat->audioSource->loop());
    EXPECT_TRUE(flat->audioSource->isPlaying());
    EXPECT_EQ(flat->audioSource->outputAudioMixerGroup(), audio->SfxAudioMixerGroup);

    auto spatial = audio->Play3DAudioClip("pop", {4, 0, 2}, true, false);
    ASSERT_TRUE(spatial);
    EXPECT_EQ(spatial->audioSource->priority(), 256);
    EXPECT_EQ(spatial->audioSource->spatialBlend(), 1.0f);
    EXPECT_EQ(spatial->audioSource->position(), engine::Vector3(4, 0, 2));
    // The pitch may vary from play to play here, so only its bounds are checked, whereas the flat
    // sound above must have exactly 1.
    EXPECT_GE(spatial->audioSource->pitch(), 0.9f);
    EXPECT_LE(spatial->audioSource->pitch(), 1.1f);
    // The object switches itself off after twice the clip's playing time.
    EXPECT_FLOAT_EQ(spatial->autoDestroy->destroyAfter,
                    spatial->audioSource->clip()->length() * spatial->audioSource->pitch() * 2.0f);
}

TEST_F(AudioTest, PoolGrowsOnDemandAndReusesTheFirstReturnedFirst) {
    auto longer = audio->Play2DAudioClip("long", false);    // 0.2 s clip: off after 0.4 s
    auto shorter = audio->Play2DAudioClip("short", false);  // 0.1 s clip: off after 0.2 s
    ASSERT_TRUE(longer && shorter);
    EXPECT_NE(longer->audioSource->gameObject(), shorter->audioSource->gameObject());
    // Without an argument the search passes over inactive objects, so the template is not counted
    // here. It does appear in the last check of this test, which asks for inactive ones as well.
    EXPECT_EQ(engine::FindObjectsOfType<engine::AudioSource>().size(), 2u);

    // Three frames take the short sound past its 0.2 s but not the long one past its 0.4 s; two
    // more bring the long one back too. Items join the pool at the back in the order they finish,
    // not the order they were started.
    engine::Engine::StepFrames(3);
    ASSERT_EQ(audio->pooledItems.size(), 1u);
    EXPECT_EQ(audio->pooledItems.front(), shorter);
    EXPECT_TRUE(shorter->id.empty());
    engine::Engine::StepFrames(2);
    ASSERT_EQ(audio->pooledItems.size(), 2u);
    EXPECT_EQ(audio->pooledItems.back(), longer);

    // Plays take from the front of the pool, so the item that came back first is used first,
    // whatever clip it held before. Both plays reuse an object, so no third copy is made.
    EXPECT_EQ(audio->Play2DAudioClip("pop", false), shorter);
    EXPECT_EQ(audio->Play2DAudioClip("pop", false), longer);
    EXPECT_TRUE(longer->audioSource->gameObject()->activeSelf());
    EXPECT_EQ(engine::FindObjectsOfType<engine::AudioSource>(true).size(), 3u);  // the template and two copies
}

TEST_F(AudioTest, VolumesAreSavedAndReachTheMixerInDecibels) {
    EXPECT_EQ(audio->GetAudioVolumes(), engine::Vector2(1, 1));
    struct Case {
        float volume, decibels;
    };
    // The expected values follow 20 * log10(volume): 0.5 gives about -6.02 and 0.1 gives -20. Zero
    // and negative volumes have no usable logarithm and end at the floor of -80. The case with 0.1
    // must stay last, because the check after the restart expects the volume set last.
    const Case cases[] = {{0.0f, -80.0f}, {1.0f, 0.0f}, {0.5f, -6.0206f}, {-0.5f, -80.0f}, {0.1f, -20.0f}};
    for (const auto& c : cases) {
        // The music volume gets the complement, so swapped channels would show up in every case
        // but 0.5. The getter must hand back the numbers as they were set, even -0.5, which the
        // mixer receives as -80.
        audio->SetAudioVolume(c.volume, 1.0f - c.volume);
        float sfx = 0, music = 0;
        ASSERT_TRUE(mixer->GetFloat("SFX_Volume", sfx));
        ASSERT_TRUE(mixer->GetFloat("Background_Volume", music));
        EXPECT_NEAR(sfx, c.decibels, 1e-3) << c.volume;
        EXPECT_NEAR(music, engine::AudioMixer::LinearToDecibels(1.0f - c.volume), 1e-3);
        EXPECT_EQ(audio->GetAudioVolumes(), engine::Vector2(c.volume, 1.0f - c.volume));
    }
    Db().ForceWriteSave();
    // The fallback passed to GetData is 1, so reading 0.1 proves that the value came from the
    // save.
    EXPECT_EQ(Restart().GetData(AudioController::DB_VOLUME_SLIDER, 1.0f), 0.1f);  // stored for saving
}

TEST_F(AudioTest, AttachedSoundFollowsItsObject) {
    engine::GameObject* walker = engine::GameObject::Create("Walker");
    walker->transform()->SetPosition({3, 0, 3});
    auto item = audio->Attach3DAudipClip("long", walker, false, true);
    ASSERT_TRUE(item);
    // The sound is already at the walker's position when Attach3DAudipClip returns. Later moves
    // reach it only through a step, which is why one comes before the next position check.
    EXPECT_EQ(item->audioSource->position(), engine::Vector3(3, 0, 3));
    walker->transform()->SetPosition({5, 0, 1});
    engine::Engine::Step();
    EXPECT_EQ(item->audioSource->position(), engine::Vector3(5, 0, 1));
    EXPECT_EQ(audio->Attach3DAudipClip("nothing", walker, false, true), nullptr);
}

TEST_F(AudioTest, BackgroundTrackStartsLateAndReplaysWithTheNextVariant) {
    // The starting variant is otherwise random; fixing it at 0 makes music_a the first track and
    // music_b the next.
    AudioConfig::GetAudio("music").index = 0;
    engine::GameObject* go = engine::GameObject::Create("Music");
    auto* track = go->AddComponent<BackgroundAudio>();
    track->SFX = "music";
    track->StartDelay = 0.45f;
    engine::Engine::StepFrames(15);  // 0.1 + 0.45 + 1 s from its start, in the first frame
    EXPECT_TRUE(audio->pooledItems.empty());
    EXPECT_EQ(engine::FindObjectsOfType<engine::AudioSource>().size(), 0u);
    engine::Engine::Step();
    auto sources = engine::FindObjectsOfType<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->clip()->name(), "music_a");
    EXPECT_EQ(sources[0]->outputAudioMixerGroup(), audio->BackgrundAudioMixerGroup);
    EXPECT_FLOAT_EQ(track->elapseTimeBackground, 2.0f);
    engine::Engine::StepFrames(21);
    bool nextVariant = false;
    // The earlier track may still be active beside the new one, and the order of the search result
    // is not relied on, so any source playing music_b is enough.
    for (auto* s : engine::FindObjectsOfType<engine::AudioSource>()) nextVariant |= s->clip()->name() == "music_b";
    EXPECT_TRUE(nextVariant);

    auto* silent = engine::GameObject::Create("Silent")->AddComponent<BackgroundAudio>();
    silent->SFX = "missing";
    engine::Engine::StepFrames(12);
    // For an id without a sound the field ends at FLT_MAX, where the track that did play held 2.
    EXPECT_EQ(silent->elapseTimeBackground, FLT_MAX);
}

TEST_F(AudioTest, EnableAudioPlaysInTheFrameItsObjectIsShown) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    // The panel is hidden before the component is added, so that adding it doesn't already count
    // as being shown.
    panel->SetActive(false);
    auto* sound = panel->AddComponent<EnableAudio>();
    sound->SFX = "short";
    engine::Engine::Step();
    EXPECT_TRUE(engine::FindObjectsOfType<engine::AudioSource>().empty());
    panel->SetActive(true);
    // Showing the panel only sets the flag, at once and before any step. The following step plays
    // the sound and clears the flag, so one showing gives one source.
    EXPECT_TRUE(sound->executeNextFrame);
    engine::Engine::Step();
    EXPECT_FALSE(sound->executeNextFrame);
    EXPECT_EQ(engine::FindObjectsOfType<engine::AudioSource>().size(), 1u);
}

} // namespace
} // namespace game::testing
