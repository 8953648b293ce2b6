/*
 * Loads a CSV of translations, looks keys up in it and writes the results into on-screen labels.
 * The shared LocalizationTable loads itself on first use and remembers the current language by
 * column name; Localizationmanager turns the saved id into that name and rewrites the registered
 * labels. A pick in the language list only sets currentSelection, and ChangeLanguage later applies
 * and stores it. The table's language decides the words but languageid decides the right-to-left
 * mark, so a bare SetLanguage changes the first and not the second.
 */
#include "shell/localization_manager.h"

#include "engine/assets/assets.h"
#include "engine/core/format.h"
#include "engine/prefs/prefs.h"

namespace shell {

using engine::Log;

namespace {

// An entry's position must equal its id, because FindLanguage indexes by id. Each tableName must
// equal a column header exactly, because Column compares whole strings: id 9 needs a column
// "Russia". The ids flagged right to left, 0 and 7, are repeated in IsRightToLeft and have to
// agree with it.
constexpr std::array<LanguageInfo, 19> kLanguages = {{
    {0, "Arabic", "العربية", true},       {1, "English", "English", false},
    {2, "French", "Français", false},     {3, "Filpino", "Filipino", false},
    {4, "German", "Deutsch", false},      {5, "Indonesia", "Bahasa Indonesia", false},
    {6, "Italian", "Italiano", false},    {7, "Persian", "فارسی", true},
    {8, "Portugal", "Português", false},  {9, "Russia", "Русский", false},
    {10, "Spanish", "Español", false},    {11, "Turkish", "Türkçe", false},
    {12, "China", "中文", false},         {13, "Japan", "日本語", false},
    {14, "Korea", "한국어", false},       {15, "Poland", "Polski", false},
    {16, "Thai", "ไทย", false},           {17, "Ukraine", "Українська", false},
    {18, "Vietnam", "Tiếng Việt", false},
}};

constexpr const char* kLinkColour = "<color=#009DFF>";
constexpr const char* kLinkColourEnd = "</color>";

struct CsvRow {
    int line = 0;  // where the row starts, from 1
    std::vector<std::string> fields;
};

// RFC 4180: fields split at commas, rows at line breaks; a quoted field may hold commas, line breaks
// and doubled quotes. Stray characters after a closing quote are kept and reported.
std::vector<CsvRow> SplitCsv(std::string_view text, std::vector<std::string>& problems) {
    // Left in place, the byte order mark would become part of the first header cell, which would
    // then no longer equal "Key".
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<CsvRow> rows;
    CsvRow row;
    row.line = 1;
    std::string field;
    // wasQuoted stays set from the opening quote to the end of the field, so later characters are
    // known to follow a closing quote. rowHasContent tells a blank line, which is dropped, from a
    // row holding a comma or an empty quoted field.
    bool quoted = false, wasQuoted = false, rowHasContent = false;
    int line = 1, quoteLine = 0;
    auto endField = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        // The field is closed even for a blank line. The new row takes its start from line, so the
        // caller must advance line before ending the row.
        endField();
        if (rowHasContent) rows.push_back(std::move(row));
        row = CsvRow{};
        row.line = line;
        rowHasContent = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "Say ""hi""" is read as Say "hi".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == '\r') {
                // Inside quotes, CRLF and a lone CR are both stored as one \n and counted as one
                // line.
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                field += '\n';
                ++line;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
            rowHasContent = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRow();
        } else if (c == '"' && field.empty() && !wasQuoted) {
            // Only a quote at the very start of a field opens quoting; in ab"c it is kept as an
            // ordinary character.
            quoted = wasQuoted = true;
            quoteLine = line;
            rowHasContent = true;
        } else {
            if (wasQuoted) problems.push_back("text after a closing quote on line " + std::to_string(line));
            field += c;
            rowHasContent = true;
        }
    }
    if (quoted) problems.push_back("quote opened on line " + std::to_string(quoteLine) + " is never closed");
    // The last row may lack a line break. After a text that ends with one, nothing is pending and
    // no extra row appears.
    if (rowHasContent || !field.empty()) {
        rowHasContent = true;
        endRow();
    }
    return rows;
}

}  // namespace

const std::array<LanguageInfo, 19>& Languages() { return kLanguages; }

const LanguageInfo* FindLanguage(int id) {
    return id >= 0 && id < static_cast<int>(kLanguages.size()) ? &kLanguages[static_cast<size_t>(id)] : nullptr;
}

void RegisterBuiltInLocalization() {
    engine::Assets::RegisterText(LocalizationTable::kResource, std::string(BuiltInLocalizationTable()));
}

// ---------------------------------------------------------------- table

LocalizationTable& LocalizationTable::Shared() {
    static LocalizationTable table;
    return table;
}

bool LocalizationTable::EnsureLoaded() {
    // A failed load also sets loaded_, so lookups do not parse and report the same bad text again;
    // the empty column list is what then signals the failure.
    if (loaded_) return !languages_.empty();
    auto asset = engine::Assets::Text(kResource);
    if (!asset) {
        RegisterBuiltInLocalization();
        asset = engine::Assets::Text(kResource);
    }
    std::string error;
    // A resource that is still missing is passed as empty text, so it fails the header check and
    // is reported in the same way.
    if (!LoadFromText(asset ? std::string_view(asset->text) : std::string_view(), &error)) {
        Log::Error("[Localization] the table '" + std::string(kResource) + "' is unusable (" + error +
                   "); texts show their keys");
        return false;
    }
    return true;
}

bool LocalizationTable::LoadFromText(std::string_view csv, std::string* error) {
    languages_.clear();
    keys_.clear();
    rows_.clear();
    // Set before parsing, so a refused text counts as loaded too. current_ is left as it was, even
    // if the new table lacks that column.
    loaded_ = true;
    std::vector<std::string> problems;
    std::vector<CsvRow> rows = SplitCsv(csv, problems);
    for (const std::string& p : problems) Log::Warning("[Localization] table: " + p);
    // At least one language column is required, so a one-cell text such as "<html>502</html>" is
    // refused here.
    if (rows.empty() || rows[0].fields.size() < 2 || engine::fmt::Trim(rows[0].fields[0]) != "Key") {
        if (error) *error = "the first row must be \"Key\" followed by the language columns";
        return false;
    }
    for (size_t c = 1; c < rows[0].fields.size(); ++c) {
        std::string name = engine::fmt::Trim(rows[0].fields[c]);
        // Column sees just the names added so far, so a hit means a repeat. The repeat is still
        // stored, because dropping it would shift the later cells away from their headers.
        if (Column(name) >= 0)
            Log::Warning("[Localization] table: language column '" + name + "' repeats; the first is used");
        languages_.push_back(std::move(name));
    }
    const size_t width = languages_.size();
    for (size_t r = 1; r < rows.size(); ++r) {
        CsvRow& row = rows[r];
        // Each row from SplitCsv has at least one field. Unlike the header names, the key is not
        // trimmed, so spaces around it are part of it.
        std::string key = row.fields[0];
        if (key.empty()) {
            Log::Warning("[Localization] table: row on line " + std::to_string(row.line) + " has no key; skipped");
            continue;
        }
        if (rows_.count(key)) {
            Log::Warning("[Localization] table: key '" + key + "' repeats on line " + std::to_string(row.line) +
                         "; the first row is used");
            continue;
        }
        std::vector<std::string> cells(row.fields.begin() + 1, row.fields.end());
        if (cells.size() > width) {
            Log::Warning("[Localization] table: row '" + key + "' has " + std::to_string(cells.size()) + " texts for " +
                         std::to_string(width) + " languages; the extra ones are ignored");
        }
        // Gives each stored row one cell per language, which Cell relies on when it indexes
        // without a check. With two languages, "Short,only" becomes "only" and "".
        cells.resize(width);
        // keys_ keeps the order of the file, which the unordered map does not; the key is copied
        // here because the next line moves it.
        keys_.push_back(key);
        rows_.emplace(std::move(key), std::move(cells));
    }
    return true;
}

void LocalizationTable::Reset() {
    loaded_ = false;
    current_ = kDefaultLanguage;
    languages_.clear();
    keys_.clear();
    rows_.clear();
}

int LocalizationTable::Column(std::string_view language) const {
    for (size_t c = 0; c < languages_.size(); ++c) {
        if (languages_[c] == language) return static_cast<int>(c);
    }
    return -1;
}

bool LocalizationTable::SetCurrentLanguage(std::string_view language) {
    // The name is checked against the columns, so the table has to be loaded first.
    EnsureLoaded();
    if (Column(language) < 0) {
        Log::Warning("[Localization] the table has no language '" + std::string(language) + "'; staying with " +
                     current_);
        return false;
    }
    current_ = std::string(language);
    return true;
}

const std::string* LocalizationTable::Cell(std::string_view key, std::string_view language) const {
    auto row = rows_.find(std::string(key));
    const int c = Column(language);
    if (row == rows_.end() || c < 0) return nullptr;
    // Points into rows_, so it is valid only until the table is loaded again or reset.
    return &row->second[static_cast<size_t>(c)];
}

std::string LocalizationTable::Lookup(std::string_view key) {
    EnsureLoaded();
    const std::string* text = Cell(key, current_);
    // An empty cell counts as missing, so a translator's gap shows English, not a blank label.
    if (text && !text->empty()) return *text;
    Log::Warning("Translation not found: " + std::string(key) + " (" + current_ + ").");
    const std::string* english = Cell(key, kDefaultLanguage);
    return english && !english->empty() ? *english : std::string(key);
}

// ---------------------------------------------------------------- manager

engine::Ref<Localizationmanager> Localizationmanager::ins;
int Localizationmanager::languageid = -1;
int LanguageSelection::languageselectedNumber = Localizationmanager::kEnglish;
int LanguageSelection::currentSelection = Localizationmanager::kEnglish;

void Localizationmanager::Awake() {
    ins = this;
    const int saved = engine::PlayerPrefs::GetInt(kLanguageKey, kEnglish);
    languageid = saved;
    LanguageSelection::languageselectedNumber = saved;
    LanguageSelection::currentSelection = saved;
    LocalizationTable& table = LocalizationTable::Shared();
    table.EnsureLoaded();
    if (!FindLanguage(saved)) {
        Log::Warning("[Localization] saved language " + std::to_string(saved) + " is not one of the " +
                     std::to_string(kLanguages.size()) + "; showing " + LocalizationTable::kDefaultLanguage);
        // The table outlives the manager and may still hold another language. SetLanguage ignores
        // an unknown id, so English is chosen here, while languageid keeps the saved number.
        table.SetCurrentLanguage(LocalizationTable::kDefaultLanguage);
    }
    SetLanguage(languageid);
}

std::string Localizationmanager::LocalizeTextPlain(std::string_view key) {
    return LocalizationTable::Shared().Lookup(key);
}

std::string Localizationmanager::LocalizeText(std::string_view key) {
    std::string text = LocalizeTextPlain(key);
    return IsRightToLeft(languageid) ? ShapeRightToLeft(text) : text;
}

std::string Localizationmanager::ShapeRightToLeft(std::string_view text) {
    if (text.empty() || text.substr(0, kRightToLeftMark.size()) == kRightToLeftMark) return std::string(text);
    return std::string(kRightToLeftMark) + std::string(text);
}

std::string Localizationmanager::BuildSettingBottomtext() {
    // Each of the four pieces gets its own right-to-left mark in Arabic and Persian; the colour
    // tags stay outside the localised words.
    return LocalizeText("Our") + " " + kLinkColour + LocalizeText("Terms") + kLinkColourEnd + " " +
           LocalizeText("and") + " " + kLinkColour + LocalizeText("Privacy Policy") + kLinkColourEnd;
}

void Localizationmanager::SetLanguage(int id) {
    if (const LanguageInfo* language = FindLanguage(id))
        LocalizationTable::Shared().SetCurrentLanguage(language->tableName);
    // The two lists are public and may be filled by hand, so the loop stops at the shorter one. An
    // unknown id still reaches this loop and refreshes the labels in the table's present language.
    for (size_t i = 0; i < namesTobeLocalised.size() && i < stringsTobeLocalised.size(); ++i) {
        if (engine::Text* text = namesTobeLocalised[i].get()) text->text = LocalizeText(stringsTobeLocalised[i]);
    }
    ChangeSettingBottomtext();
}

void Localizationmanager::ChangeLanguage() {
    const int id = LanguageSelection::currentSelection;
    LanguageSelection::languageselectedNumber = id;
    // Must precede SetLanguage, because LocalizeText reads languageid to decide on the mark.
    languageid = id;
    engine::PlayerPrefs::SetInt(kLanguageKey, id);
    SetLanguage(languageid);
}

void Localizationmanager::ChangeSettingBottomtext() {
    if (engine::Text* line = Bottomtext.get()) line->text = BuildSettingBottomtext();
}

void Localizationmanager::SetAndRegister(engine::Text* text, std::string key) {
    if (!text) return;
    text->text = LocalizeText(key);
    namesTobeLocalised.emplace_back(text);
    // Moved only after LocalizeText has used the key. Both lists grow together to keep their
    // indexes paired; a label registered twice ends up with its later key.
    stringsTobeLocalised.push_back(std::move(key));
}

// ---------------------------------------------------------------- language list

engine::Ref<LanguageUISetting> LanguageUISetting::ins;

void LanguageUISetting::Awake() { ins = this; }

void LanguageUISetting::OnEnable() { ShowMark(LanguageSelection::languageselectedNumber); }

void LanguageUISetting::OnLanguageClick(int id) {
    // Returns before touching the marks or the pick, so a bad id leaves both unchanged.
    if (id < 0 || id >= static_cast<int>(selectionImage.size())) {
        Log::Warning("[Localization] the language list has no entry " + std::to_string(id));
        return;
    }
    ShowMark(id);
    LanguageSelection::currentSelection = id;
}

void LanguageUISetting::ShowMark(int id) {
    // Clearing each mark first leaves no earlier one showing; an id out of range then shows none,
    // as with a saved id of 19 in a list of 19.
    for (auto& mark : selectionImage) {
        if (mark) mark->SetActive(false);
    }
    if (id >= 0 && id < static_cast<int>(selectionImage.size()) && selectionImage[static_cast<size_t>(id)]) {
        selectionImage[static_cast<size_t>(id)]->SetActive(true);
    }
}

}  // namespace shell
