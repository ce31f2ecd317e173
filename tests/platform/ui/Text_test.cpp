/*
 * Checks phrase lookup, language switching, font choice and text wrapping. The localisation tests
 * write phrase files into a test asset folder and unload the table, and the next lookup reads the
 * files again. Language and table are static state shared by all tests, which is why they are
 * unloaded before and after each one. Text components are then watched to see that they follow the
 * language without being set again. The font and layout tests do not use the phrase files.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "UiTestSupport.h"
#include "platform/Settings.h"
#include "platform/core/AssetError.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "support/TestAssets.h"

namespace gn {
namespace {

using test::TestAssets;
using test::UiWorld;

// "OnlyEnglish" lacks its Polish text on purpose, to reach the fallback. English is the one
// language a phrase must have.
const char* kPhrases = R"({
  "Continue": {"English": "Continue", "Polish": "Kontynuuj"},
  "Loading": {"English": "Loading...", "Polish": "Ładowanie..."},
  "OnlyEnglish": {"English": "Only in English"}
})";

// A phrase table of our own, read fresh for each test.
class LocalisationTest : public ::testing::Test {
protected:
    // The file is written before the table is dropped, so whichever lookup comes first finds these
    // phrases.
    void SetUp() override {
        assets.Write("text/phrases.json", kPhrases);
        Localisation::Unload();
    }
    void TearDown() override { Localisation::Unload(); }
    TestAssets assets;
};

// An unknown language is refused with false and the current one stays in force. The phrase without
// Polish text is asked for twice, yet the log may hold only one warning.
TEST_F(LocalisationTest, TranslatesIntoTheCurrentLanguage) {
    UiWorld w;
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
    EXPECT_EQ(Localisation::Translate("Loading"), "Loading...");
    // An assertion that stops the test, as everything below relies on Polish being set.
    ASSERT_TRUE(Localisation::SetLanguage("Polish"));
    EXPECT_EQ(Localisation::Translate("Loading"), "Ładowanie...");
    // A phrase without a Polish text falls back to English, with one warning.
    EXPECT_EQ(Localisation::Translate("OnlyEnglish"), "Only in English");
    EXPECT_EQ(Localisation::Translate("OnlyEnglish"), "Only in English");
    EXPECT_EQ(w.GetLog().Count("phrase \"OnlyEnglish\" has no Polish text"), 1u);
    EXPECT_FALSE(Localisation::SetLanguage("Klingon"));
    EXPECT_EQ(Localisation::CurrentLanguage(), "Polish");
}

// The key is looked up by the label over ten frames, by a direct call and again after a language
// switch. One warning in total means that a reported key is remembered across all of these, while
// the key itself stands in for the text.
TEST_F(LocalisationTest, MissingKeyShowsTheKeyAndWarnsOnceNotEveryFrame) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    auto* text = w.MakeRect("Label", canvas, {0, 0}, {300, 40})->AddComponent<Text>();
    text->SetPhraseKey("NoSuchKey");
    w.Step(5);
    EXPECT_EQ(text->GetText(), "NoSuchKey");
    EXPECT_EQ(Localisation::Translate("NoSuchKey"), "NoSuchKey");
    Localisation::SetLanguage("Polish");
    w.Step(5);
    EXPECT_EQ(w.GetLog().Count("missing phrase key \"NoSuchKey\""), 1u);
}

TEST_F(LocalisationTest, LanguageSwitchRetranslatesVisibleTextsAndPersists) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    auto* label = w.MakeRect("Label", canvas, {0, 0}, {300, 40})->AddComponent<Text>();
    label->SetPhraseKey("Continue");
    GameObject* hiddenGo = w.MakeRect("Hidden", canvas, {0, 0}, {300, 40});
    auto* hidden = hiddenGo->AddComponent<Text>();
    hidden->SetPhraseKey("Loading");
    // Switched off before the language changes, so this text misses the change while it happens.
    hiddenGo->SetActive(false);
    auto* plain = w.MakeRect("Plain", canvas, {0, 0}, {300, 40})->AddComponent<Text>();
    // A text set directly has no phrase key, so a language switch must leave it alone.
    plain->SetText("Wave 3");
    int notices = 0;
    EventConnection c = Connect(Localisation::OnLanguageChanged, [&] { ++notices; });
    w.Step();
    EXPECT_EQ(label->GetText(), "Continue");

    Localisation::SetLanguage("Polish");
    // No frame runs between the switch and these checks, so active texts have to be updated within
    // SetLanguage itself.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(label->GetText(), "Kontynuuj");
    EXPECT_EQ(plain->GetText(), "Wave 3");
    hiddenGo->SetActive(true);  // an inactive text catches up when it is shown
    EXPECT_EQ(hidden->GetText(), "Ładowanie...");
    Localisation::SetLanguage("Polish");  // no change, no notice
    EXPECT_EQ(notices, 1);

    // The choice is in the settings file: a fresh read of the settings still says Polish.
    Settings::Reload();
    EXPECT_EQ(Localisation::CurrentLanguage(), "Polish");
    // Clears the values held in memory, so that the reload can only get Polish from the file. The
    // key is then read straight from the settings, without going through Localisation.
    Settings::DeleteAll();
    Settings::Reload();
    EXPECT_EQ(Settings::GetString(Localisation::SettingsKey), "Polish");
}

// Each table breaks one rule and must be refused with a message a translator can act on: the file
// in the full text, the reason in the problem.
TEST_F(LocalisationTest, BrokenPhraseTablesNameTheFileAndKey) {
    struct Case {
        const char* json;
        const char* problem;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"A": "text"})", "expected an object of language -> text"},
        {R"({"A": {"English": "a", "German": "b"}})", "unknown language \"German\""},
        {R"({"A": {"Polish": "a"}})", "no English text"},
        {R"({"A": {"English": 3}})", "expected a text"},
    };
    for (auto& c : cases) {
        assets.Write("text/phrases.json", c.json);
        // Without this, the table in memory would be kept and the newly written file would not be
        // read.
        Localisation::Unload();
        try {
            // The files are read on the first lookup and not by Unload, so this is the call that
            // throws. Coming back normally is the failure.
            Localisation::Translate("A");
            ADD_FAILURE() << c.json;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("phrases.json"), std::string::npos) << e.what();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
        }
    }
}

TEST_F(LocalisationTest, PhraseFilesJoinIntoOneTableAndAKeyGivenTwiceIsRefused) {
    // Nothing registers this second file: being in the text folder is enough for it to join the
    // table.
    assets.Write("text/zz_more.json", R"({"Extra": {"English": "More", "Polish": "Wiecej"}})");
    Localisation::Unload();
    // Naming the language here gives the Polish text while the current language stays as it is.
    EXPECT_EQ(Localisation::Translate("Extra", "Polish"), "Wiecej");
    // "Continue" is already in the phrases.json written by SetUp, which makes it a duplicate
    // across files.
    assets.Write("text/zz_more.json", R"({"Extra": {"English": "More"}, "Continue": {"English": "Again"}})");
    Localisation::Unload();
    try {
        // Asks for a key that is not the doubled one. It must still throw, since the whole table
        // is checked when it is read.
        Localisation::Translate("Extra");
        ADD_FAILURE() << "a key in two files was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("zz_more.json"), std::string::npos) << e.what();
        EXPECT_NE(e.Problem().find("two phrase files"), std::string::npos) << e.Problem();
    }
}

TEST(Fonts, DejaVuHasThePolishLettersInBothStyles) {
    ASSERT_TRUE(UiFonts::HasDejaVu());
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        ImFont* font = UiFonts::For(style, 30.0f);
        ASSERT_NE(font, nullptr);
        EXPECT_GE(font->FontSize, 30.0f);  // scaled down, never up
        // Compares two truths: the font's name must contain "Bold" for the bold style and must not
        // for the normal one.
        EXPECT_EQ(std::string(font->ConfigData->Name).find("Bold") != std::string::npos, style == FontStyle::Bold);
        for (ImWchar c : {u'ą', u'ć', u'ę', u'ł', u'ń', u'ó', u'ś', u'ź', u'ż', u'Ą', u'Ć', u'Ę', u'Ł', u'Ń', u'Ó', u'Ś', u'Ź', u'Ż'})
            EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << static_cast<int>(c);
    }
    // The smallest size for small texts, the largest for huge ones.
    ImFont* small = UiFonts::For(FontStyle::Normal, 1.0f);
    ImFont* huge = UiFonts::For(FontStyle::Normal, 1000.0f);
    for (ImFont* f : UiFonts::Atlas().Fonts) {
        // The atlas holds both styles, and the two fonts compared here were asked for in the
        // normal one only.
        if (std::string(f->ConfigData->Name).find("Bold") != std::string::npos) continue;
        EXPECT_LE(small->FontSize, f->FontSize);
        EXPECT_GE(huge->FontSize, f->FontSize);
    }
}

TEST(TextLayout, WrapsAtTheWidthAndBestFitShrinksUntilItFits) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    auto* text = w.MakeRect("Label", canvas, {0, 0}, {120, 100})->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("Zażółć gęślą jaźń, and more words");
    w.Step();
    ASSERT_GT(text->Lines().size(), 1u);
    // The canvas scale is 1, so the box is 120 pixels wide. The extra half pixel leaves room for
    // rounding.
    for (auto& line : text->Lines()) EXPECT_LE(line.width, 120.5f);
    // Words are not split: each line ends at a space or the end.
    for (auto& line : text->Lines())
        EXPECT_TRUE(line.end == text->GetText().size() || text->GetText()[line.end] == ' ') << line.end;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    w.Step();
    // Without wrapping the same text stays on one line, even though it runs past the box.
    EXPECT_EQ(text->Lines().size(), 1u);
    EXPECT_GT(text->Lines()[0].width, 120.0f);

    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 60;
    // At size 20 this text takes at least two lines, or 40 pixels, which cannot fit in a height of
    // 30. The fitted size must therefore come out below 20, and with two lines it could be 15 at
    // most, give or take the rounding.
    text->GetComponent<RectTransform>()->sizeDelta = {120, 30};
    w.Step();
    float fitted = text->DrawnPixelSize();
    EXPECT_GE(fitted, 6.0f);
    EXPECT_LT(fitted, 20.0f);
    EXPECT_LE(text->Lines().size() * fitted, 30.5f);
    // Bigger canvas scale: the same text is drawn bigger in pixels, laid out the same way.
    canvas->GetComponent<Canvas>()->scaleFactor = 2.0f;
    // Best fit has to be off, or the size would follow the box again. The drawn size is then
    // fontSize times the canvas scale, 20 x 2 = 40.
    text->resizeTextForBestFit = false;
    w.Step();
    EXPECT_EQ(text->DrawnPixelSize(), 40.0f);
}

}  // namespace
}  // namespace gn
