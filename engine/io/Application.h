#pragma once
// Facts about the running application.
namespace engine {

enum class SystemLanguage { Unknown = 0, English, French, German, Spanish, Italian, Portuguese, Russian, Japanese, Korean, ChineseSimplified, Turkish, Polish, Dutch };

class Application {
public:
    /// The device's language.
    static SystemLanguage systemLanguage() { return Language(); }
    /// Tests and the headless runner choose the device's language.
    static void SetSystemLanguage(SystemLanguage language) { Language() = language; }

private:
    static SystemLanguage& Language() {
        static SystemLanguage language = SystemLanguage::English;
        return language;
    }
};

} // namespace engine
