// The form and control data readers never trust their file: missing files, every possible
// truncation and values out of range are refused or read up to the break, with one log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormBinary.h"
#include "FormFixture.h"
#include "FormSource.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "quillCore/UIControlDataReader.h"
#include "quillCore/UIFormDataReader.h"
#include "quillCore/UIManager.h"

namespace {

// Two forms, so that a break in the second can leave the first one whole. The first has a child,
// to check parent links, and the two forms carry different extra properties: animFile is looked up
// in the form data alone, click once the control data has been joined.
const char* const kTwoForms = R"(
form first_1
bt1 button at=100,100 size=200,80 picture=img/ui/btn_green.png text="One" click="pop second_1"
tb1 fnt parent=bt1 at=10,10 size=50,40 text="12" font=img/ui/num_white.png glyph=32,44,43
form second_1
or1 picture at=300,300 size=64,64 picture=img/ui/star.png animFile=stars.anim
)";

// The two binary files made from one source text, kept apart so that a test can damage one of
// them.
struct Compiled {
    std::vector<unsigned char> forms, controls;
};

// Parses the text once and writes both files from the same parsed forms, so their form names and
// element positions agree. A failed step is reported with its error text, but the function goes on
// and returns what it has.
Compiled compile(const std::string& source) {
    std::vector<qc::UIFormData> parsed;
    std::string error;
    Compiled c;
    EXPECT_TRUE(formc::parseForms(source, "t.form", parsed, error)) << error;
    EXPECT_TRUE(formc::writeFormFile(parsed, c.forms, error)) << error;
    EXPECT_TRUE(formc::writeControlFile(parsed, c.controls, error)) << error;
    return c;
}

size_t countLines(const std::vector<std::string>& lines) { return lines.size(); }

TEST(UIFormDataReader, ReadsWhatFormcWrites) {
    Compiled c = compile(kTwoForms);
    qc::InputStream in = qc::InputStream::fromBytes(c.forms);
    qc::UIFormFile file;
    ASSERT_TRUE(qc::UIFormDataReader::read(in, "t", &file));
    // The order of the forms in the file is kept in a list of its own, next to the lookup by name.
    ASSERT_EQ(file.formOrder, (std::vector<std::string>{"first_1", "second_1"}));
    const qc::UIFormData& first = file.forms["first_1"];
    ASSERT_EQ(first.elements.size(), 2u);
    const qc::UIElementData& tb1 = first.elements[1];
    EXPECT_EQ(tb1.kind, qc::UIControlKind::LabelFNT);
    // The parent is given as a position in the same element list: bt1 is element 0.
    EXPECT_EQ(tb1.parentIndex, 0);
    EXPECT_EQ(tb1.glyphWidth, 32);
    // Written as 43 in the form text, read back as the character with that code.
    EXPECT_EQ(tb1.glyphStart, '+');
    EXPECT_EQ(first.elements[0].glyphWidth, -1) << "-1 stands in for the three values of other kinds";
    EXPECT_EQ(file.forms["second_1"].elements[0].stringProp("animFile"), "stars.anim");
    qc::InputStream cin = qc::InputStream::fromBytes(c.controls);
    qc::UIControlFile controls;
    ASSERT_TRUE(qc::UIControlDataReader::read(cin, "t", &controls));
    // Joining changes the forms already read, so the form file has to be read before this step.
    // The element's properties are checked afterwards.
    qc::UIControlDataReader::join(controls, &file.forms);
    EXPECT_EQ(file.forms["first_1"].elements[0].stringProp("click"), "pop second_1");
}

// Cut the file at every length: the reader keeps only whole forms, never reads past the end (the
// sanitizer build would say so), and logs one line for the break.
TEST(UIFormDataReader, EveryTruncationKeepsTheWholeFormsBeforeTheBreak) {
    Compiled c = compile(kTwoForms);
    // Starts with an empty file and stops one byte short of the full one, so every round has a
    // real break.
    for (size_t n = 0; n < c.forms.size(); ++n) {
        std::vector<unsigned char> cut(c.forms.begin(), c.forms.begin() + static_cast<std::ptrdiff_t>(n));
        qc::InputStream in = qc::InputStream::fromBytes(cut);
        qc::UIFormFile file;
        // The capture encloses just the read and is closed in the same round, so each counted line
        // belongs to this one cut.
        engine::logStartCapture();
        qc::UIFormDataReader::read(in, "cut", &file);
        std::vector<std::string> lines = engine::logStopCapture();
        EXPECT_EQ(countLines(lines), 1u) << "cut at " << n;
        // Even the longest cut lacks the last byte, so the second form cannot be complete and at
        // most the first may remain. Any form that is kept must have both of first_1's elements.
        EXPECT_LE(file.forms.size(), 1u) << "cut at " << n;
        for (const auto& f : file.forms) EXPECT_EQ(f.second.elements.size(), 2u) << "a form read in part";
    }
    for (size_t n = 0; n < c.controls.size(); ++n) {
        std::vector<unsigned char> cut(c.controls.begin(), c.controls.begin() + static_cast<std::ptrdiff_t>(n));
        qc::InputStream in = qc::InputStream::fromBytes(cut);
        qc::UIControlFile controls;
        engine::logStartCapture();
        qc::UIControlDataReader::read(in, "cut", &controls);
        EXPECT_EQ(engine::logStopCapture().size(), 1u) << "cut at " << n;
        // The control file obeys the same limit: the entry for the second form is cut each time.
        EXPECT_LE(controls.size(), 1u);
    }
}

// Values out of range, by position in the element's 22 values (the first element of the first form
// starts right after the tables and the form header).
TEST(UIFormDataReader, RefusesValuesOutOfRange) {
    Compiled c = compile(kTwoForms);
    // Find the first element's values: after "bt1" and the empty parent string.
    const std::string marker = "bt1";
    // The first place where the name occurs has to be the element itself, because all the offsets
    // below are counted from it.
    auto at = std::search(c.forms.begin(), c.forms.end(), marker.begin(), marker.end());
    ASSERT_NE(at, c.forms.end());
    // Three bytes for the name and two for the length of the empty parent string, which has no
    // characters after it.
    const size_t values = static_cast<size_t>(at - c.forms.begin()) + 3 + 2;  // name, then the empty parent
    // The index counts 16-bit values, not bytes. Index 3 with 5000 overwrites bytes 6 and 7 after
    // the start with 13 88 in hex; index 0 with -1 writes ff ff.
    struct Case {
        int index;
        int value;
        const char* what;
    } cases[] = {
        {0, 23, "kind past the table"},     {0, -1, "negative kind"},   {3, 5000, "width"},
        {5, 101, "anchor over 100 percent"}, {9, 999, "picture index past the string table"},
        {13, 0, "font size 0"},              {18, 0, "scale 0"},         {19, 9, "enter animation"},
        {21, 5, "animation index past the list"},
    };
    for (const Case& k : cases) {
        // Each case starts from the good file again, so exactly one value is wrong and the refusal
        // can be put down to it.
        std::vector<unsigned char> bad = c.forms;
        const size_t p = values + static_cast<size_t>(k.index) * 2;
        bad[p] = static_cast<unsigned char>((k.value >> 8) & 0xff);
        bad[p + 1] = static_cast<unsigned char>(k.value & 0xff);
        qc::InputStream in = qc::InputStream::fromBytes(bad);
        qc::UIFormFile file;
        engine::logStartCapture();
        EXPECT_FALSE(qc::UIFormDataReader::read(in, "bad", &file)) << k.what;
        EXPECT_EQ(engine::logStopCapture().size(), 1u) << k.what;
        // The damage is in the very first form, so nothing comes before it. The second form is
        // intact but must not be picked up after the break.
        EXPECT_TRUE(file.forms.empty()) << k.what;
    }
}

class UIFormDataFiles : public lftest::FormFixture {};

TEST_F(UIFormDataFiles, AMissingFileLogsLoadFileFailedAndLeavesTheTablesEmpty) {
    loadForms(kTwoForms);
    qc::UIManager* ui = qc::UIManager::getInstance();
    // Good tables have to be in place first; otherwise the null results further down would not
    // show that a failed load empties them.
    ASSERT_NE(ui->getFormData("first_1"), nullptr);
    engine::logStartCapture();
    EXPECT_FALSE(ui->initUIDataWithFile("UI/nothere.bin"));
    // The capture ends before the lookups, so only the failed load can account for the single
    // line.
    std::vector<std::string> lines = engine::logStopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("LoadFile :UI/nothere.bin Failed!"), std::string::npos) << lines[0];
    EXPECT_EQ(ui->getFormData("first_1"), nullptr);
    EXPECT_EQ(ui->createFormByName("first_1", true), nullptr);
    engine::logStartCapture();
    EXPECT_FALSE(ui->initUIControlDataWithFile("UI/nothere2.bin"));
    EXPECT_EQ(engine::logStopCapture().size(), 1u);
}

TEST_F(UIFormDataFiles, ControlDataThatDoesNotMatchItsFormIsSkipped) {
    loadForms(kTwoForms);
    // A control file naming the second element of a one-element form, and a form nobody has.
    std::vector<qc::UIFormData> other;
    std::string error;
    // The element or1 stands at index 1 here, while the loaded second_1 has it at index 0 and has
    // no index 1. The name alone would match, so this also checks that a property is not attached
    // by name to an element at another position.
    ASSERT_TRUE(formc::parseForms("form second_1\nx picture at=0,0\nor1 picture at=1,1 tint=3\nform ghost_1\na picture at=0,0 k=1\n",
                                  "o.form", other, error));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(formc::writeControlFile(other, bytes, error));
    qc::UIManager* ui = qc::UIManager::getInstance();
    engine::logStartCapture();
    ui->initUIControlDataWithFile(writeFile("other.bin", bytes));
    // One line for the element that does not fit and one for the unknown form.
    EXPECT_EQ(engine::logStopCapture().size(), 2u);
    EXPECT_FALSE(ui->getFormData("second_1")->elements[0].hasProp("tint"));
}

} // namespace
