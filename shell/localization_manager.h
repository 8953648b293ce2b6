#pragma once
// The app's language: nineteen languages chosen in the home settings and kept across launches, the
// localisation table they read from, the texts that follow a language change and the settings
// screen's language list.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace shell {

struct LanguageInfo {
    int id;
    const char* tableName;   // the table column, spelt as the saved data spells it
    const char* nativeName;  // what the language list shows for it
    bool rightToLeft;
};

// The nineteen languages, indexed by id.
const std::array<LanguageInfo, 19>& Languages();
// Null for an id outside 0..18.
const LanguageInfo* FindLanguage(int id);

// The table compiled into the binary (assets/localization/table.csv).
std::string_view BuiltInLocalizationTable();
// Registers the compiled-in table as the text resource the table service reads.
void RegisterBuiltInLocalization();

// The localisation table: a CSV text (RFC 4180 quoting, UTF-8) whose header is "Key" followed by one
// column per table language, and one row per key.
class LocalizationTable {
public:
    static constexpr const char* kResource = "localization/table";
    static constexpr const char* kDefaultLanguage = "English";

    static LocalizationTable& Shared();

    // Reads kResource the first time (the compiled-in copy when nothing was registered).
    bool EnsureLoaded();
    // Replaces the table; false (and an empty table) when the text has no usable header.
    bool LoadFromText(std::string_view csv, std::string* error = nullptr);
    bool loaded() const { return loaded_; }
    // Back to an unloaded table in the default language.
    void Reset();

    // False, and the language unchanged, for a name that is not a column.
    bool SetCurrentLanguage(std::string_view language);
    const std::string& currentLanguage() const { return current_; }

    // The key's text in the current language; a missing or empty cell gives the English text, or the
    // key itself when English has none, and a warning.
    std::string Lookup(std::string_view key);
    // The raw cell; null when the key or the language is not in the table.
    const std::string* Cell(std::string_view key, std::string_view language) const;

    const std::vector<std::string>& languages() const { return languages_; }
    const std::vector<std::string>& keys() const { return keys_; }

private:
    int Column(std::string_view language) const;

    bool loaded_ = false;
    std::string current_ = kDefaultLanguage;
    std::vector<std::string> languages_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::vector<std::string>> rows_;
};

// The two language fields the home-screen controller carries: the applied id whose mark the list
// shows, and the id picked in the list and not yet applied.
struct LanguageSelection {
    static int languageselectedNumber;
    static int currentSelection;
};

class Localizationmanager : public engine::Behaviour {
public:
    static constexpr const char* kLanguageKey = "currentlanguage";
    static constexpr int kEnglish = 1;
    // U+200F: makes the text one right-to-left paragraph whatever its first strong character.
    static constexpr std::string_view kRightToLeftMark = "\xE2\x80\x8F";  // the same as shell::kRightToLeftMark

    static engine::Ref<Localizationmanager> ins;
    // -1 until a manager has started.
    static int languageid;

    // Registered texts and, at the same index, their keys; re-localised on every language change.
    std::vector<engine::Ref<engine::Text>> namesTobeLocalised;
    std::vector<std::string> stringsTobeLocalised;
    // The legal line of the settings screen.
    engine::Ref<engine::Text> Bottomtext;

    void Awake() override;

    // The key's text in the current language, prepared for right-to-left display in Arabic and Persian.
    static std::string LocalizeText(std::string_view key);
    // The key's text in the current language as the table has it.
    static std::string LocalizeTextPlain(std::string_view key);
    static bool IsRightToLeft(int id) { return id == 0 || id == 7; }
    // Text stays in logical order: the text layout joins and orders Arabic script when it draws, so
    // only the paragraph direction is fixed here (idempotent).
    static std::string ShapeRightToLeft(std::string_view text);
    // The legal line in the current language, link words in the link colour.
    static std::string BuildSettingBottomtext();

    void SetLanguage(int id);
    void ChangeLanguage();
    void ChangeSettingBottomtext();
    // Shows the key's text on the label now and keeps it following the language.
    void SetAndRegister(engine::Text* text, std::string key);
};

// The settings screen's language list: one selection mark per language id.
class LanguageUISetting : public engine::Behaviour {
public:
    static engine::Ref<LanguageUISetting> ins;
    std::vector<engine::Ref<engine::GameObject>> selectionImage;

    void Awake() override;
    void OnEnable() override;
    void OnLanguageClick(int id);

private:
    void ShowMark(int id);
};

}  // namespace shell
