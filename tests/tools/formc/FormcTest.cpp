// formc: the content's form and action sources compile, print back and compile again to the same
// bytes; the printing is stable; bad sources are refused with their file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "FormBinary.h"
#include "FormSource.h"
#include "quillCore/ActionDataManager.h"
#include "quillCore/InputStream.h"
#include "quillCore/UIControlDataReader.h"
#include "quillCore/UIFormDataReader.h"

namespace {

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Directory order is unspecified, so the paths are sorted to give the same sequence of forms on
// every run.
std::vector<std::filesystem::path> sources(const char* ext) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(FORMC_SOURCE_DIR))
        if (e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// What the game reads back, printed as sources.
std::string printBack(const std::vector<unsigned char>& forms, const std::vector<unsigned char>& controls) {
    qc::InputStream fin = qc::InputStream::fromBytes(forms), cin = qc::InputStream::fromBytes(controls);
    qc::UIFormFile file;
    qc::UIControlFile props;
    // Failures are recorded with EXPECT because ASSERT can only be used in functions that return
    // void.
    EXPECT_TRUE(qc::UIFormDataReader::read(fin, "forms", &file));
    EXPECT_TRUE(qc::UIControlDataReader::read(cin, "controls", &props));
    // Forms and control properties come from two separate files; join puts the properties back on
    // their elements, and without it the printed forms would lack them.
    qc::UIControlDataReader::join(props, &file.forms);
    std::string out;
    // formOrder carries the order of the forms in the file, so the printed text can be compiled
    // back to the same bytes.
    for (const std::string& name : file.formOrder) out += formc::printForm(file.forms[name]) + "\n";
    return out;
}

// The path is source, binary, game readers, printed source, binary again. The first and second
// binaries must match byte for byte, so anything lost by a writer, a reader or the printer shows
// up, unless it is lost before the first binary.
TEST(Formc, ContentFormsRoundTripThroughTheGamesReaders) {
    std::vector<qc::UIFormData> forms;
    std::string error;
    // parseForms adds to the vector it is given, so all the files gather in one list, which the
    // writers then take whole.
    for (const auto& p : sources(".form")) ASSERT_TRUE(formc::parseForms(readText(p), p.string(), forms, error)) << error;
    ASSERT_GT(forms.size(), 40u);
    std::vector<unsigned char> f1, c1;
    ASSERT_TRUE(formc::writeFormFile(forms, f1, error)) << error;
    ASSERT_TRUE(formc::writeControlFile(forms, c1, error)) << error;
    const std::string printed = printBack(f1, c1);
    EXPECT_EQ(printed.find("form cover_1\n") != std::string::npos, true);

    std::vector<qc::UIFormData> again;
    // The printed text holds every form in one piece, so it is parsed as a single source.
    ASSERT_TRUE(formc::parseForms(printed, "printed", again, error)) << error;
    std::vector<unsigned char> f2, c2;
    ASSERT_TRUE(formc::writeFormFile(again, f2, error)) << error;
    ASSERT_TRUE(formc::writeControlFile(again, c2, error)) << error;
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(printBack(f2, c2), printed) << "printing is stable";
}

TEST(Formc, ActionsRoundTrip) {
    std::vector<qc::ActionTemplate> templates;
    std::string error;
    for (const auto& p : sources(".actions"))
        ASSERT_TRUE(formc::parseActions(readText(p), p.string(), templates, error)) << error;
    ASSERT_FALSE(templates.empty());
    std::vector<unsigned char> b1;
    ASSERT_TRUE(formc::writeActionFile(templates, b1, error)) << error;
    qc::InputStream in = qc::InputStream::fromBytes(b1);
    qc::ActionDataManager m;
    ASSERT_TRUE(m.initWithStream(in, "actions"));
    std::vector<qc::ActionTemplate> read;
    // The templates follow the manager's order here, not necessarily that of the sources, so the
    // test compares two printings instead of bytes.
    for (const auto& e : m.getTemplates()) read.push_back(e.second);
    const std::string printed = formc::printActions(read);
    std::vector<qc::ActionTemplate> again;
    ASSERT_TRUE(formc::parseActions(printed, "printed", again, error)) << error;
    EXPECT_EQ(formc::printActions(again), printed);
    // Both ids must come through the compile and the load.
    EXPECT_NE(m.getActionTemplate(83), nullptr);
    EXPECT_NE(m.getActionTemplate(107), nullptr);
}

TEST(Formc, TextsWithQuotesSpacesAndNumbersSurviveTheRoundTrip) {
    // Two levels of escaping meet here. \\\" and \\n reach the parser as backslash sequences that
    // it must decode, whereas the single \r is already a real carriage return inside the quotes.
    const std::string src =
        "form t_1\n"
        "tb1 label at=1,2 text=\"say \\\"hi\\\"\\nthere\" code=\"0042\" n=42 s=\"42\" path=img/a.png cr=\"a\rb\"\n";
    std::vector<qc::UIFormData> forms;
    std::string error;
    ASSERT_TRUE(formc::parseForms(src, "t", forms, error)) << error;
    const qc::UIElementData& e = forms[0].elements[0];
    EXPECT_EQ(e.text, "say \"hi\"\nthere");
    // Quotes decide the type: code="0042" stays a string and keeps its zeros, while the bare n=42
    // becomes an integer.
    EXPECT_EQ(e.props.at("code").type, qc::UIControlValue::Type::String);
    EXPECT_EQ(e.props.at("n").type, qc::UIControlValue::Type::Int);
    EXPECT_EQ(e.props.at("s").type, qc::UIControlValue::Type::String) << "a quoted number stays text";
    std::vector<qc::UIFormData> again;
    ASSERT_TRUE(formc::parseForms(formc::printForm(forms[0]), "p", again, error)) << error;
    EXPECT_EQ(formc::printForm(again[0]), formc::printForm(forms[0]));
    // This holds only if printForm puts the quotes back; a bare s=42 would return as an integer.
    EXPECT_EQ(again[0].elements[0].props.at("s").type, qc::UIControlValue::Type::String);
    EXPECT_EQ(again[0].elements[0].props.at("cr").stringValue, "a\rb") << "a carriage return splits bare words";
}

TEST(Formc, BadSourcesAreRefusedWithTheirLine) {
    // Maps source to the start of the expected error. The sources are the keys, so they must
    // differ: a repeated one would be dropped without notice.
    const std::map<std::string, std::string> cases = {
        {"bt1 button at=0,0\n", "t:1"},                                 // before any form line
        {"form a_1\nbt1 gadget at=0,0\n", "t:2: unknown kind"},
        {"form a_1\nbt1 button at=0\n", "t:2: at=X,Y"},
        {"form a_1\nbt1 button parent=nope at=0,0\n", "t:2: parent nope"},
        {"form a_1\ntb1 fnt at=0,0\n", "t:2: a bitmap-font label needs glyph"},
        {"form a_1\nbt1 button at=0,0 anchor=2,0\n", "t:2: anchor"},
        {"form a_1\nbt1 button at=0,0 text=\"open\n", "t:2: unclosed quote"},
        {"form a_1\nform a_1\n", "t:2: form a_1 given twice"},
        {"form a_1\nbt1 button at=0,0 enter=spin\n", "t:2: enter="},
        // Names and keys are printed bare: a quote must not bring in what a bare word cannot hold.
        {"form a_1\nbt1 button at=0,0 te\"xt =\"left\n", "t:2: expected key=value"},
        {"form a_1\nbt1 button at=0,0 \"\"=1\n", "t:2: expected key=value"},
        {"form a_1\n\"bt 1\" button at=0,0\n", "t:2: element name"},
        {"form a_1\n\"form\" button at=0,0\n", "t:2: element name"},
        {"form a_1\n\"#b\" button at=0,0\n", "t:2: element name"},
        {"form \"a 1\"\n", "t:1: expected: form NAME"},
    };
    for (const auto& c : cases) {
        std::vector<qc::UIFormData> forms;
        std::string error;
        EXPECT_FALSE(formc::parseForms(c.first, "t", forms, error)) << c.first;
        // rfind with position 0 matches only at the start, so the message must open with the file
        // name and line.
        EXPECT_EQ(error.rfind(c.second, 0), 0u) << c.first << " -> " << error;
    }
    std::vector<qc::ActionTemplate> templates;
    std::string error;
    EXPECT_FALSE(formc::parseActions("action 1\n  fly 1 2\n", "a", templates, error));
    EXPECT_EQ(error.rfind("a:2: unknown step", 0), 0u) << error;
    // The list is emptied between parses, so that an action left from the one before cannot be
    // what causes the next refusal.
    templates.clear();
    EXPECT_FALSE(formc::parseActions("action 1\naction 1\n", "a", templates, error));
    templates.clear();
    EXPECT_FALSE(formc::parseActions("action 1\n  moveby 99 1,1\n", "a", templates, error)) << "over 30 s";
}

// The form is built in memory, so no parser has checked it and the writer must catch the width of
// 5000 itself. Looking for "width" in the message makes sure that nothing else caused the refusal.
TEST(Formc, WritersRefuseWhatTheReadersWould) {
    qc::UIFormData f;
    f.name = "w_1";
    qc::UIElementData e;
    e.name = "x";
    e.width = 5000;
    f.elements.push_back(e);
    std::vector<unsigned char> out;
    std::string error;
    EXPECT_FALSE(formc::writeFormFile({f}, out, error));
    EXPECT_NE(error.find("width"), std::string::npos) << error;
}

} // namespace
