#include "core/localization/LanguageDefinition.h"

namespace game {

std::span<const EnumEntry<engine::SystemLanguage>> EnumNames<engine::SystemLanguage>::Entries() {
    using L = engine::SystemLanguage;
    static constexpr EnumEntry<L> entries[] = {
        {"Unknown", L::Unknown},       {"English", L::English},
        {"French", L::French},         {"German", L::German},
        {"Spanish", L::Spanish},       {"Italian", L::Italian},
        {"Portuguese", L::Portuguese}, {"Russian", L::Russian},
        {"Japanese", L::Japanese},     {"Korean", L::Korean},
        {"ChineseSimplified", L::ChineseSimplified}, {"Turkish", L::Turkish},
        {"Polish", L::Polish},         {"Dutch", L::Dutch}};
    return entries;
}

} // namespace game
