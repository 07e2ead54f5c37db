/*
 * Binds the members of a language definition to their names in the configuration data, through a
 * table built once on first use.
 */
#include "core/localization/LanguageDefinition.h"

namespace game {

const FieldTable<LanguageDefinition>& ConfigFields<LanguageDefinition>::Table() {
    using L = LanguageDefinition;
    static const FieldTable<L> table = {Field("Name", &L::Name), Field("SystemLanguage", &L::SystemLanguage),
                                        Field("Code", &L::Code)};
    return table;
}

} // namespace game
