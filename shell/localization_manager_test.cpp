/*
 * Checks the language table, the manager and the language list, mostly against the built-in
 * translations. The fixture supplies a world and clears the static language state before and after
 * each test, because the table, ids and instance reference would otherwise leak from one test to
 * the next. A typical test starts a manager, applies an id through currentSelection and
 * ChangeLanguage, then compares labels, table language and saved value. Others feed small CSV
 * texts straight into the table, or lay the results out to check direction and glyphs.
 */
#include "shell/localization_manager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/format.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "shell/builtin_resources.h"
#include "shell/dynamic_games.h"

namespace shell {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Prefix expected on text localised while Arabic or Persian is the applied language.
const std::string kRlm(Localizationmanager::kRightToLeftMark);

// Each test starts as a fresh launch: the table unloaded, no manager, nothing picked.
void ResetLanguageState() {
    // Reset only unloads the table; a resource registered by a test stays registered, and the next
    // lookup loads it.
    LocalizationTable::Shared().Reset();
    Localizationmanager::ins = nullptr;
    Localizationmanager::languageid = -1;
    LanguageSelection::languageselectedNumber = Localizationmanager::kEnglish;
    LanguageSelection::currentSelection = Localizationmanager::kEnglish;
}

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() { ResetLanguageState(); }
    // Cleared again here so that tests outside this fixture also find the default state.
    ~LocalizationTest() override { ResetLanguageState(); }

    Localizationmanager* StartManager() {
        // Adding the component to an active object runs Awake, so the saved language must be in
        // the preferences before this call.
        return GameObject::Create("Localisation")->AddComponent<Localizationmanager>();
    }
    // A launch after the previous one ended: same saved data, fresh process state.
    Localizationmanager* Relaunch(Localizationmanager* old) {
        // The old manager goes first, so that only the new one exists when the statics are set
        // again. Preferences are left alone, since they are what a relaunch carries over.
        engine::Object::DestroyImmediate(old->gameObject());
        ResetLanguageState();
        return StartManager();
    }
    static engine::Text* Label(const std::string& name) {
        return GameObject::Create(name)->AddComponent<engine::Text>();
    }
    static void Apply(Localizationmanager* m, int id) {
        // Follows the real route: the pick goes into currentSelection and ChangeLanguage reads it
        // from there, so the id is also saved and copied to languageid.
        LanguageSelection::currentSelection = id;
        m->ChangeLanguage();
    }

    engine::testing::World world;
};

TEST_F(LocalizationTest, StartsInTheSavedLanguageAndFallsBackToEnglish) {
    // A bad saved id is kept in languageid but shown in English: 19 stays 19 while the table says
    // "English". In the first row nothing is saved, so the stored 0 is unused and the default 1
    // applies.
    struct Case {
        const char* why;
        bool saved;
        int stored;
        int languageid;
        const char* table;
        const char* mysteryBox;
    } cases[] = {
        {"fresh install", false, 0, 1, "English", "Mystery Box"},
        {"English", true, 1, 1, "English", "Mystery Box"},
        {"French", true, 2, 2, "French", "Boîte mystère"},
        {"Japanese", true, 13, 13, "Japan", "ミステリーボックス"},
        {"Vietnamese, the last id", true, 18, 18, "Vietnam", "Hộp bí ẩn"},
        {"one past the last id", true, 19, 19, "English", "Mystery Box"},
        {"negative", true, -3, -3, "English", "Mystery Box"},
        {"far out of range", true, 250, 250, "English", "Mystery Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ResetLanguageState();
        // Drops the id stored by the previous row, without which the row that saves nothing would
        // not be a fresh start.
        PlayerPrefs::DeleteAll();
        if (c.saved) PlayerPrefs::SetInt("currentlanguage", c.stored);
        // A table language left over from elsewhere must not survive a bad saved id.
        LocalizationTable::Shared().SetCurrentLanguage("Korea");
        // Starts capturing after the setup above, so only messages from the manager's start are
        // examined.
        engine::LogCapture log;
        Localizationmanager* m = StartManager();
        EXPECT_EQ(Localizationmanager::ins.get(), m);
        EXPECT_EQ(Localizationmanager::languageid, c.languageid);
        EXPECT_EQ(LanguageSelection::languageselectedNumber, c.languageid);
        EXPECT_EQ(LanguageSelection::currentSelection, c.languageid);
        EXPECT_EQ(LocalizationTable::Shared().currentLanguage(), c.table);
        EXPECT_EQ(Localizationmanager::LocalizeText("Mystery Box"), c.mysteryBox);
        // The fallback warning must appear exactly when an id was saved and FindLanguage does not
        // know it; a fresh start is silent.
        EXPECT_EQ(log.Contains("is not one of the 19; showing English"), c.saved && !FindLanguage(c.stored));
        EXPECT_EQ(PlayerPrefs::HasKey("currentlanguage"), c.saved) << "starting never writes the key";
        // Ends this row's manager so that two never exist side by side.
        engine::Object::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LocalizationTest, LanguagesMatchTheirIdsAndTableColumns) {
    // Written out a second time on purpose: reordering or respelling the table in the code would
    // change what saved ids mean, and this list catches it.
    const char* names[] = {"Arabic",  "English",  "French", "Filpino", "German",  "Indonesia", "Italian",
                           "Persian", "Portugal", "Russia", "Spanish", "Turkish", "China",     "Japan",
                           "Korea",   "Poland",   "Thai",   "Ukraine", "Vietnam"};
    for (int id = 0; id < 19; ++id) {
        ASSERT_NE(FindLanguage(id), nullptr);
        EXPECT_EQ(FindLanguage(id)->id, id);
        EXPECT_STREQ(FindLanguage(id)->tableName, names[id]);
        EXPECT_EQ(FindLanguage(id)->rightToLeft, id == 0 || id == 7);
        // The right-to-left ids are held both in the language entries and in IsRightToLeft, so
        // both are compared with the same rule.
        EXPECT_EQ(Localizationmanager::IsRightToLeft(id), id == 0 || id == 7);
    }
    // The ids just outside both ends of 0 to 18 must give null.
    EXPECT_EQ(FindLanguage(-1), nullptr);
    EXPECT_EQ(FindLanguage(19), nullptr);
}

TEST_F(LocalizationTest, LooksKeysUpInTheAppliedLanguage) {
    // The last two rows expect the mark in front because ids 0 and 7 are right to left. The
    // Turkish row ends in a space, which shows that cell texts are not trimmed.
    struct Case {
        int id;
        const char* key;
        std::string text;
    } cases[] = {
        {1, "Go Farming", "Go Farming"},
        {2, "Privacy Policy", "Politique de confidentialité"},
        {4, "Dish Washing", "Geschirrspülen"},
        {9, "CheckInternet", "Проверьте подключение к интернету."},
        {12, "Knife Throw", "扔飞刀"},
        {13, "Level", "レベル"},
        {14, "Slime", "슬라임"},
        {16, "Tap On Sponge", "แตะที่ฟองน้ำ"},
        {17, "Ad is Loading ...", "Завантаження реклами ..."},
        {11, "Recharge yourself between", "Kendini şu aralıkta şarj et: "},
        {0, "Level", kRlm + "المستوى"},
        {7, "Mystery Box", kRlm + "جعبه شانس"},
    };
    // One manager serves all rows, so each Apply also has to replace the language left by the row
    // before.
    Localizationmanager* m = StartManager();
    for (const Case& c : cases) {
        Apply(m, c.id);
        EXPECT_EQ(Localizationmanager::LocalizeText(c.key), c.text) << c.key << " in " << c.id;
    }
}

TEST_F(LocalizationTest, BeforeTheManagerStartsLookupsUseEnglishUnshaped) {
    // With -1 applied, IsRightToLeft is false and no mark is added; the lookup itself loads the
    // table, since no manager has done so.
    EXPECT_EQ(Localizationmanager::languageid, -1);
    EXPECT_EQ(Localizationmanager::LocalizeText("Ice Cream"), "Ice Cream");
    EXPECT_EQ(Localizationmanager::LocalizeText("CheckInternet"), "Please check your internet connection.");
}

TEST_F(LocalizationTest, AMissingTranslationLogsAndFallsBackToEnglishThenTheKey) {
    LocalizationTable& table = LocalizationTable::Shared();
    // Three kinds of row: "Hello" has both texts, "Only English" has an empty French cell, and
    // "Nowhere" is empty in both languages, so only its key is left to show.
    ASSERT_TRUE(
        table.LoadFromText("Key,English,French\nHello,Hello there,Bonjour\nOnly English,In English,\n"
                           "Nowhere,,\n"));
    ASSERT_TRUE(table.SetCurrentLanguage("French"));
    // Even "Only English", which ends with a usable English text, warns, because the warning
    // concerns the French cell.
    struct Case {
        const char* key;
        const char* text;
        bool warns;
    } cases[] = {
        {"Hello", "Bonjour", false},
        {"Only English", "In English", true},
        {"Nowhere", "Nowhere", true},
        {"Not In Table", "Not In Table", true},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(table.Lookup(c.key), c.text);
        // The warning is the whole line, with no prefix of ours before it.
        const std::string warning = "Translation not found: " + std::string(c.key) + " (French).";
        // Compares whole lines, so an added prefix would fail; the looser Contains check below
        // also catches the warning in any other form.
        const bool warned = std::any_of(log.lines().begin(), log.lines().end(),
                                        [&](const engine::LogCapture::Line& l) { return l.text == warning; });
        EXPECT_EQ(warned, c.warns) << c.key;
        EXPECT_EQ(log.Contains("Translation not found"), c.warns) << c.key;
    }

    // The same through the manager and the built-in table.
    ResetLanguageState();
    // Stored before the manager starts, because Awake reads the id only once.
    PlayerPrefs::SetInt("currentlanguage", 4);
    StartManager();
    engine::LogCapture log;
    EXPECT_EQ(Localizationmanager::LocalizeText("No Such Key"), "No Such Key");
    EXPECT_TRUE(log.Contains("Translation not found: No Such Key (German)."));
}

TEST_F(LocalizationTest, ReadsQuotedCsvAndReportsBrokenRows) {
    LocalizationTable& table = LocalizationTable::Shared();
    engine::LogCapture log;
    // The first data row has its commas and line break inside quotes and stays one row. The later
    // unquoted "Hi, you,again,twice" splits into the key "Hi" and three cells, so it does not
    // repeat the quoted key. The blank line is dropped silently and ",orphan" is skipped with a
    // warning.
    ASSERT_TRUE(
        table.LoadFromText("\xEF\xBB\xBFKey,English,Spanish\r\n"
                           "\"Hi, you\",\"Say \"\"hi\"\"\",\"Hola,\nde nuevo\"\r\n"
                           "\r\n"
                           "Padded,\" spaced \",x\r\n"
                           "Hi, you,again,twice\n"
                           ",orphan,huérfano\n"
                           "Wide,a,b,c\n"
                           "Short,only\n"));
    // The order is that of the file, without the row that has no key.
    EXPECT_EQ(table.keys(), (std::vector<std::string>{"Hi, you", "Padded", "Hi", "Wide", "Short"}));
    EXPECT_EQ(*table.Cell("Hi, you", "English"), "Say \"hi\"");
    EXPECT_EQ(*table.Cell("Hi, you", "Spanish"), "Hola,\nde nuevo");
    EXPECT_EQ(*table.Cell("Padded", "English"), " spaced ");
    // The space after the comma belongs to the cell, since unquoted fields are not trimmed either.
    EXPECT_EQ(*table.Cell("Hi", "English"), " you");
    // A short row is filled up with empty cells, so the result is an empty string, whereas an
    // unknown column gives null.
    EXPECT_EQ(*table.Cell("Short", "Spanish"), "");
    EXPECT_EQ(table.Cell("Short", "German"), nullptr);
    EXPECT_TRUE(log.Contains("has no key"));
    EXPECT_TRUE(log.Contains("row 'Wide' has 3 texts for 2 languages"));

    log.Clear();
    std::string error;
    EXPECT_FALSE(table.LoadFromText("<html>502</html>", &error));
    EXPECT_FALSE(error.empty());
    // The refused text has emptied the table: "Hi" gave " you" before and now falls back to its
    // own key.
    EXPECT_EQ(table.Lookup("Hi"), "Hi");
    // The open quote swallows the comma and the final line break, so the row is a single field;
    // the load still succeeds and the problem is only logged.
    EXPECT_TRUE(table.LoadFromText("Key,English\n\"Open,never closed\n"));
    EXPECT_TRUE(log.Contains("never closed"));
}

TEST_F(LocalizationTest, ALanguageChangeRelocalisesRegisteredTextsAndTheLegalLine) {
    Localizationmanager* m = StartManager();
    engine::Text* tile = Label("Slime");
    m->SetAndRegister(tile, "Slime");
    engine::Text* category = Label("Puzzle");
    // This label is registered by hand through the two public lists, which must receive their
    // entries at the same index.
    category->text = "Puzzle";
    m->namesTobeLocalised.emplace_back(category);
    m->stringsTobeLocalised.push_back("Puzzle");
    engine::Text* gone = Label("Gone");
    m->SetAndRegister(gone, "Piano");
    // The destroyed label keeps its place in the lists; the refreshes below must pass over it
    // without disturbing the other pairs.
    engine::Object::DestroyImmediate(gone->gameObject());
    m->Bottomtext = Label("Bottomtext");
    EXPECT_EQ(tile->text, "Slime");

    // One ChangeLanguage call must reach the registered labels, the legal line, the saved id and
    // the applied id.
    Apply(m, 13);
    EXPECT_EQ(tile->text, "スライム");
    EXPECT_EQ(category->text, "パズル");
    EXPECT_EQ(m->Bottomtext->text,
              "当社の <color=#009DFF>利用規約</color> と <color=#009DFF>プライバシーポリシー</color>");
    EXPECT_EQ(PlayerPrefs::GetInt("currentlanguage"), 13);
    EXPECT_EQ(LanguageSelection::languageselectedNumber, 13);

    Apply(m, 2);
    EXPECT_EQ(m->Bottomtext->text,
              "Nos <color=#009DFF>Conditions</color> et <color=#009DFF>Politique de confidentialité</color>");

    // Persian shapes every registered text and the legal line, and survives a restart.
    Apply(m, 7);
    EXPECT_EQ(tile->text, kRlm + "اسلایم");
    EXPECT_EQ(category->text, kRlm + "پازل");
    // The expected line carries four marks, one before each localised piece, with the colour tags
    // between them.
    EXPECT_EQ(m->Bottomtext->text, kRlm + "مشاهده <color=#009DFF>" + kRlm + "شرایط</color> " + kRlm +
                                       "و <color=#009DFF>" + kRlm + "سیاست حفظ حریم خصوصی</color>");
    // The new manager starts with empty lists, so the surviving tile label has to be registered
    // again further down.
    m = Relaunch(m);
    EXPECT_EQ(Localizationmanager::languageid, 7);
    EXPECT_EQ(LocalizationTable::Shared().currentLanguage(), "Persian");
    EXPECT_EQ(Localizationmanager::LocalizeText("Zipper"), kRlm + "زیپ");

    // A direct SetLanguage switches the table but shapes by the applied id, as the applied one is.
    m->SetAndRegister(tile, "Slime");
    // languageid is still 7, so the Spanish text, also "Slime", gets the mark that Persian calls
    // for.
    m->SetLanguage(10);
    EXPECT_EQ(tile->text, kRlm + "Slime");
    // No language has id 99, so the table stays in Spanish from the call before.
    m->SetLanguage(99);
    EXPECT_EQ(LocalizationTable::Shared().currentLanguage(), "Spanish");
}

TEST_F(LocalizationTest, TheLanguageListMarksOnlyWhatIsApplied) {
    Localizationmanager* m = StartManager();
    GameObject* list = GameObject::Create("LanguageList");
    // Kept off until all marks are in place, because OnEnable sets the marks and would find an
    // empty list.
    list->SetActive(false);
    auto* ui = list->AddComponent<LanguageUISetting>();
    for (int id = 0; id < 19; ++id)
        ui->selectionImage.emplace_back(GameObject::Create("Mark" + std::to_string(id), list->transform()));
    auto shownMarks = [&] {
        std::vector<int> shown;
        for (int id = 0; id < 19; ++id) {
            // Reads the mark's own switch, which does not depend on whether the list above it is
            // on.
            if (ui->selectionImage[static_cast<size_t>(id)]->activeSelf()) shown.push_back(id);
        }
        return shown;
    };

    list->SetActive(true);
    EXPECT_EQ(LanguageUISetting::ins.get(), ui);
    // Turning the list on leaves only the mark of id 1, the default applied language.
    EXPECT_EQ(shownMarks(), std::vector<int>{1});

    ui->OnLanguageClick(13);
    EXPECT_EQ(shownMarks(), std::vector<int>{13});
    EXPECT_EQ(LanguageSelection::currentSelection, 13);
    // A click moves the mark and the pick only; the applied id, the table and the saved value wait
    // for ChangeLanguage.
    EXPECT_EQ(Localizationmanager::languageid, 1);
    EXPECT_EQ(LocalizationTable::Shared().currentLanguage(), "English");
    EXPECT_FALSE(PlayerPrefs::HasKey("currentlanguage"));

    list->SetActive(false);
    list->SetActive(true);
    EXPECT_EQ(shownMarks(), std::vector<int>{1}) << "reopening shows the applied language";

    ui->OnLanguageClick(0);
    // Applies the pick of id 0, so this time reopening the list keeps the clicked mark.
    m->ChangeLanguage();
    EXPECT_EQ(Localizationmanager::languageid, 0);
    list->SetActive(false);
    list->SetActive(true);
    EXPECT_EQ(shownMarks(), std::vector<int>{0});

    engine::LogCapture log;
    // With 19 marks the last id is 18, so 19 is refused and both the mark and the pick stay at 0.
    ui->OnLanguageClick(19);
    EXPECT_EQ(shownMarks(), std::vector<int>{0});
    EXPECT_EQ(LanguageSelection::currentSelection, 0);
    EXPECT_TRUE(log.Contains("no entry 19"));
}

// Arabic and Persian stay in logical order for the text layout, which joins the letters and lays the
// paragraph out right to left; nothing is reversed or turned into presentation forms beforehand.
TEST_F(LocalizationTest, ArabicAndPersianComeOutAsRightToLeftParagraphsThatJoin) {
    struct Case {
        int id;
        const char* key;
        const char* logical;
    } cases[] = {
        {0, "Mystery Box", "الصندوق الغامض"},
        {0, "No Internet Connection", "لا يوجد اتصال بالإنترنت"},
        {7, "Mystery Box", "جعبه شانس"},
        {7, "Pencil Sharpener", "مدادتراش"},
    };
    Localizationmanager* m = StartManager();
    // A box 2000 wide keeps each phrase on one line, which the line count and the position checks
    // below need.
    engine::TextSettings box;
    box.fontSize = 32;
    box.rect = engine::Rect(0, 0, 2000, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Apply(m, c.id);
        const std::string shaped = Localizationmanager::LocalizeText(c.key);
        EXPECT_EQ(shaped, kRlm + c.logical);
        EXPECT_EQ(Localizationmanager::ShapeRightToLeft(shaped), shaped) << "shaping twice changes nothing";
        // These ranges hold the Arabic presentation forms, ready-joined letter shapes that would
        // show the text had been converted before layout.
        for (char32_t cp : engine::DecodeUtf8(shaped)) {
            EXPECT_FALSE((cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF)) << "presentation form";
        }

        engine::TextLayout joined;
        joined.Rebuild(shaped, box);
        ASSERT_EQ(joined.lineCount(), 1);
        EXPECT_TRUE(joined.lines()[0].rightToLeft);
        EXPECT_EQ(joined.missingGlyphs(), 0);
        const auto& chars = joined.characters();
        // Character 0 is the invisible mark, so the first letter is at index 1.
        const size_t first = 1, last = chars.size() - 1;  // after the mark
        EXPECT_GT(chars[first].x, chars[last].x) << "the first letter is drawn rightmost";

        // The same letters kept apart by zero-width non-joiners take their isolated forms.
        std::string apart = kRlm;
        for (char32_t cp : engine::DecodeUtf8(c.logical))
            apart += engine::EncodeUtf8(std::u32string(1, cp)) + "\xE2\x80\x8C";
        engine::TextLayout isolated;
        isolated.Rebuild(apart, box);
        // Joined and isolated letter shapes differ in width, so nearly equal widths would mean the
        // first layout had not joined anything.
        EXPECT_GT(std::abs(isolated.preferredWidth() - joined.preferredWidth()), 1.f) << "letters joined";
    }

    // The mark makes a paragraph that starts with Latin letters read right to left; the plain lookup
    // (cross-promotion names) leaves it alone.
    Apply(m, 0);
    const std::string mixed =
        Localizationmanager::ShapeRightToLeft("DIY " + Localizationmanager::LocalizeTextPlain("Zipper"));
    engine::TextLayout layout;
    layout.Rebuild(mixed, box);
    EXPECT_TRUE(layout.lines()[0].rightToLeft);
    // Without the mark, the leading Latin "DIY" decides the direction, so the same words form a
    // left-to-right paragraph.
    layout.Rebuild("DIY " + Localizationmanager::LocalizeTextPlain("Zipper"), box);
    EXPECT_FALSE(layout.lines()[0].rightToLeft);
    EXPECT_EQ(Localizationmanager::LocalizeTextPlain("Zipper"), "السحّاب");
}

std::string ReadSourceFile(const std::string& relative) {
    // Binary mode keeps line breaks as they are, so the comparison with the compiled-in copy is
    // byte for byte. A file that cannot be opened comes back as empty text.
    std::ifstream in(std::string(PLENIVO_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(LocalizationTest, TheBuiltInTableIsCompleteForEveryLanguage) {
    EXPECT_EQ(BuiltInLocalizationTable(), ReadSourceFile("assets/localization/table.csv"))
        << "the compiled-in copy is the asset";
    engine::LogCapture log;
    LocalizationTable& table = LocalizationTable::Shared();
    ASSERT_TRUE(table.EnsureLoaded());
    // Repeated keys or columns, rows without a key and rows that are too wide all log with this
    // prefix. Short rows do not, which is why each cell is checked below.
    EXPECT_EQ(log.Count("[Localization]"), 0) << "the table loads without complaints";
    ASSERT_EQ(table.languages().size(), 19u);
    // Requires the columns to stand in id order, which is stricter than the lookup by name needs.
    for (const LanguageInfo& language : Languages())
        EXPECT_EQ(table.languages()[static_cast<size_t>(language.id)], language.tableName);
    engine::TextSettings box;
    box.fontSize = 24;
    box.rect = engine::Rect(0, 0, 4000, 400);
    engine::TextLayout layout;
    for (const std::string& key : table.keys()) {
        for (const LanguageInfo& language : Languages()) {
            // Reads the raw cell, since Lookup would cover a gap with the English text.
            const std::string* text = table.Cell(key, language.tableName);
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(engine::fmt::Trim(*text).empty()) << key << " has no " << language.tableName << " text";
            layout.Rebuild(*text, box);
            EXPECT_EQ(layout.missingGlyphs(), 0)
                << key << " in " << language.tableName << " has characters no font draws";
        }
    }

    // Every game of the built-in home order has its shown name, and its English name is the game name.
    RegisterBuiltInResources();
    auto manifest = engine::Assets::Text(DynamicControl::DynamicGames::kBuiltInResource);
    ASSERT_TRUE(manifest);
    auto records = DynamicControl::Manifest::Split(manifest->text);
    ASSERT_FALSE(records.empty());
    ASSERT_GT(records[0].size(), 1u);
    // Starts at 1: the first field of the record is passed over and the others are taken as game
    // names, each of which must be a key whose English text equals it.
    for (size_t i = 1; i < records[0].size(); ++i) {
        const std::string& game = records[0][i];
        const std::string* english = table.Cell(game, "English");
        ASSERT_NE(english, nullptr) << game << " has no row";
        EXPECT_EQ(*english, game);
    }
    // The first four are the pieces of the settings screen's legal line. A key without a row would
    // show as the bare key in all languages.
    for (const char* key : {"Our",
                            "Terms",
                            "and",
                            "Privacy Policy",
                            "Mystery Box",
                            "Ad is Loading ...",
                            "CheckInternet",
                            "Recharge yourself between",
                            "Recharge cell between",
                            "Place your thumbs.",
                            "Tap On Sponge",
                            "Tap on Bottle",
                            "Use Sponge to Rub the Dish",
                            "Clean All the Stain",
                            "Use Towel To Dry The Water",
                            "Level",
                            "Casual",
                            "Board",
                            "Meditation",
                            "Puzzle",
                            "Satisfy",
                            "TapTap"}) {
        EXPECT_NE(table.Cell(key, "English"), nullptr) << key;
    }
}

TEST_F(LocalizationTest, TheTableComesFromTheRegisteredResource) {
    // Registered before the first lookup, because the table reads the resource once; finding it
    // there, EnsureLoaded does not put the built-in copy in its place.
    engine::Assets::RegisterText(LocalizationTable::kResource, "Key,English\nSlime,Goo\n");
    EXPECT_EQ(Localizationmanager::LocalizeText("Slime"), "Goo");
    RegisterBuiltInLocalization();
    // Registering alone changes nothing for a table already loaded; after Reset the next lookup
    // reads the resource again, and "Goo" gives way to "Slime".
    LocalizationTable::Shared().Reset();
    EXPECT_EQ(Localizationmanager::LocalizeText("Slime"), "Slime");
}

}  // namespace
}  // namespace shell
