/*
 * Turns a perk document into the PerkData subclass that its "type" names. LoadPerkData fetches the
 * resource text and passes it to ParsePerkData, which checks the document, picks the subclass and
 * has ReadPerk fill a new object through that class's field table. The perk tables join the shared
 * fields with the kind's own, while BombInfo, a record nested in the bomb perk, has a table
 * without them. Problems go to the caller's DataFaults, and a null result means that no perk was
 * made.
 */
#include "core/config/PerkLoading.h"

#include "core/config/ConfigDocument.h"
#include "core/config/ConfigFields.h"
#include "engine/io/Resources.h"

namespace game {

// These come before the Table definitions below, each of which defines a member of one
// ConfigFields specialisation.
STONECLAW_CONFIG_FIELDS(BombInfo);
STONECLAW_CONFIG_FIELDS(BombPerkData);
STONECLAW_CONFIG_FIELDS(BuilderBossPerkData);
STONECLAW_CONFIG_FIELDS(FirebreathPerkData);
STONECLAW_CONFIG_FIELDS(HealPerkData);
STONECLAW_CONFIG_FIELDS(PoisonPerkData);
STONECLAW_CONFIG_FIELDS(StoneskinPerkData);

namespace {

/// The fields every perk kind shares, then its own.
template <class P> FieldTable<P> PerkFields(std::initializer_list<FieldBinding<P>> own) {
    // P and the value type are spelled out because a pointer to an inherited member has the base
    // class's type; deduction from &P::Cost would then bind to the base and not to P.
    FieldTable<P> table = {Field<P, int32_t>("Cost", &P::Cost), Field<P, std::string>("VFX", &P::VFX)};
    table.insert(table.end(), own.begin(), own.end());
    return table;
}

template <class P> std::shared_ptr<PerkData> ReadPerk(const nlohmann::json& doc, const FieldContext& ctx) {
    auto perk = std::make_shared<P>();
    // "type" and "id" belong to the document and have no entry in the field tables, so they are
    // named here; ParsePerkData handles both itself.
    ReadObject(*perk, doc, ctx, {"type", "id"});
    return perk;
}

} // namespace

const FieldTable<BombInfo>& ConfigFields<BombInfo>::Table() {
    using B = BombInfo;
    static const FieldTable<B> table = {Field("DamageMultImpact", &B::DamageMultImpact),
                                        Field("DamageMultTick", &B::DamageMultTick),
                                        Field("Area", &B::Area),
                                        Field("Range", &B::Range),
                                        Field("AttackCooldown", &B::AttackCooldown),
                                        Field("TickCooldown", &B::TickCooldown),
                                        Field("Duration", &B::Duration)};
    return table;
}

const FieldTable<BombPerkData>& ConfigFields<BombPerkData>::Table() {
    using P = BombPerkData;
    static const FieldTable<P> table =
        PerkFields<P>({Field("SFX", &P::SFX), Field("BombInfo", &P::BombInfo),
                       Field("ProjectileVFX", &P::ProjectileVFX), Field("GroundVFX", &P::GroundVFX)});
    return table;
}

const FieldTable<BuilderBossPerkData>& ConfigFields<BuilderBossPerkData>::Table() {
    // This kind has no fields of its own, so its documents carry just the shared Cost and VFX.
    static const FieldTable<BuilderBossPerkData> table = PerkFields<BuilderBossPerkData>({});
    return table;
}

const FieldTable<FirebreathPerkData>& ConfigFields<FirebreathPerkData>::Table() {
    using P = FirebreathPerkData;
    static const FieldTable<P> table =
        PerkFields<P>({Field("SFX", &P::SFX), Field("DamageMultiplier", &P::DamageMultiplier),
                       Field("TickCooldown", &P::TickCooldown)});
    return table;
}

const FieldTable<HealPerkData>& ConfigFields<HealPerkData>::Table() {
    using P = HealPerkData;
    static const FieldTable<P> table =
        PerkFields<P>({Field("HealingPercentage", &P::HealingPercentage), Field("AoE", &P::AoE),
                       Field("Cooldown", &P::Cooldown)});
    return table;
}

const FieldTable<PoisonPerkData>& ConfigFields<PoisonPerkData>::Table() {
    using P = PoisonPerkData;
    static const FieldTable<P> table =
        PerkFields<P>({Field("DamagePercentage", &P::DamagePercentage), Field("Duration", &P::Duration)});
    return table;
}

const FieldTable<StoneskinPerkData>& ConfigFields<StoneskinPerkData>::Table() {
    using P = StoneskinPerkData;
    static const FieldTable<P> table = PerkFields<P>({Field("ArmorPercentage", &P::ArmorPercentage)});
    return table;
}

std::shared_ptr<PerkData> ParsePerkData(std::string_view text, std::string_view source, DataFaults& faults) {
    auto doc = ParseConfigDocument(text, source, "", faults);
    if (!doc) return nullptr;
    FieldContext ctx{std::string(source), faults, ""};
    // Relies on ParseConfigDocument having checked "type": get<std::string>() throws on a value
    // that is not a text.
    const std::string type = (*doc)["type"].get<std::string>();
    // The match is exact, case included. A new perk kind needs a branch here as well as its own
    // field table.
    std::shared_ptr<PerkData> perk;
    if (type == "BombPerkData")
        perk = ReadPerk<BombPerkData>(*doc, ctx);
    else if (type == "BuilderBossPerkData")
        perk = ReadPerk<BuilderBossPerkData>(*doc, ctx);
    else if (type == "FirebreathPerkData")
        perk = ReadPerk<FirebreathPerkData>(*doc, ctx);
    else if (type == "HealPerkData")
        perk = ReadPerk<HealPerkData>(*doc, ctx);
    else if (type == "PoisonPerkData")
        perk = ReadPerk<PoisonPerkData>(*doc, ctx);
    else if (type == "StoneskinPerkData")
        perk = ReadPerk<StoneskinPerkData>(*doc, ctx);
    else {
        // The fault is placed at the "type" member, so the report points at the offending text.
        ctx.Member("type").Fault("\"" + type + "\" is not a kind of perk");
        return nullptr;
    }
    // The id is optional; without one the perk keeps the id it was constructed with.
    if (auto id = doc->find("id"); id != doc->end()) perk->id = id->get<std::string>();
    return perk;
}

std::shared_ptr<PerkData> LoadPerkData(std::string_view resourceName, DataFaults& faults) {
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) {
        faults.Report({std::string(resourceName), 0, "", "", "the perk asset is missing"});
        return nullptr;
    }
    return ParsePerkData(*text, resourceName, faults);
}

} // namespace game
