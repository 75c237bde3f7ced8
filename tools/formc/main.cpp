// formc: compiles the readable form sources into the game's form files, and prints them back.
//   formc -o OUT_DIR SOURCES.form...         writes OUT_DIR/uiform.bin and OUT_DIR/uicontrol.bin
//   formc --dump UIFORM UICONTROL            prints the forms back as sources
//   formc --actions -o FILE SOURCES.actions  writes the game action templates (gameaction.bin)
//   formc --dump-actions FILE                prints them back
// Exit 0 on success, 1 on a bad source or file, 2 on bad usage. Format: README.md.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FormBinary.h"
#include "FormSource.h"
#include "quillCore/ActionDataManager.h"
#include "quillCore/InputStream.h"
#include "quillCore/UIControlDataReader.h"
#include "quillCore/UIFormDataReader.h"

namespace {

// Returns the exit status for bad usage, so main can end with `return usage();`. The text goes to
// stderr because stdout carries the dumps, which may be redirected into a source file.
int usage() {
    std::fprintf(stderr,
                 "usage: formc -o OUT_DIR SOURCES.form...\n"
                 "       formc --dump UIFORM UICONTROL\n"
                 "       formc --actions -o FILE SOURCES.actions...\n"
                 "       formc --dump-actions FILE\n");
    return 2;
}

// Binary mode hands the parser the bytes as they are on disk, line ends included. An empty file is
// a success with empty text; a file that cannot be opened gives false and leaves `out` alone.
bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool readBytes(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// An existing file is replaced. If the path cannot be opened the stream is already in a failed
// state, the write does nothing and the result is false.
bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Collects the forms of all sources in one list and encodes both files in memory before the first
// write, so a bad source leaves the existing output files untouched. An empty source list is not
// refused here and goes on to the writers with no forms.
int compileForms(const std::string& outDir, const std::vector<std::string>& sources) {
    std::vector<qc::UIFormData> forms;
    for (const std::string& src : sources) {
        std::string text, error;
        if (!readText(src, text)) {
            std::fprintf(stderr, "formc: cannot read %s\n", src.c_str());
            return 1;
        }
        // parseForms appends, so `before` is the index of the first form that this source adds.
        size_t before = forms.size();
        if (!formc::parseForms(text, src, forms, error)) {
            std::fprintf(stderr, "formc: %s\n", error.c_str());
            return 1;
        }
        // Compares only the new forms with those of earlier sources. If the first source gave one
        // form, the second starts at i = 1 and is checked against j = 0. Names have to be unique
        // because dumpForms finds each form by its name.
        for (size_t i = before; i < forms.size(); ++i)
            for (size_t j = 0; j < before; ++j)
                if (forms[i].name == forms[j].name) {
                    std::fprintf(stderr, "formc: %s: form %s given twice\n", src.c_str(), forms[i].name.c_str());
                    return 1;
                }
    }
    std::vector<unsigned char> formBytes, controlBytes;
    std::string error;
    // The `||` stops at the first writer that fails, so `error` holds that writer's reason.
    if (!formc::writeFormFile(forms, formBytes, error) || !formc::writeControlFile(forms, controlBytes, error)) {
        std::fprintf(stderr, "formc: %s\n", error.c_str());
        return 1;
    }
    if (!writeBytes(outDir + "/uiform.bin", formBytes) || !writeBytes(outDir + "/uicontrol.bin", controlBytes)) {
        std::fprintf(stderr, "formc: cannot write into %s\n", outDir.c_str());
        return 1;
    }
    return 0;
}

int dumpForms(const std::string& formPath, const std::string& controlPath) {
    std::vector<unsigned char> fb, cb;
    if (!readBytes(formPath, fb) || !readBytes(controlPath, cb)) {
        std::fprintf(stderr, "formc: cannot read %s or %s\n", formPath.c_str(), controlPath.c_str());
        return 1;
    }
    qc::InputStream fin = qc::InputStream::fromBytes(fb), cin = qc::InputStream::fromBytes(cb);
    qc::UIFormFile forms;
    qc::UIControlFile controls;
    // A file that reads only up to a break is printed up to it; the exit says it was bad.
    bool ok = qc::UIFormDataReader::read(fin, formPath, &forms);
    // The read stands left of `&&` so that the control file is read even when the form file was
    // bad. Written as `ok && read(...)` it would be skipped and the dump would lose its controls.
    ok = qc::UIControlDataReader::read(cin, controlPath, &controls) && ok;
    // printForm receives nothing but the form, so the controls have to be joined to their forms
    // before the printing loop.
    qc::UIControlDataReader::join(controls, &forms.forms);
    bool first = true;
    // The order of printing comes from formOrder; the map serves only for lookup by name. The
    // blank line goes before each form but the first, so the output neither starts nor ends with
    // one.
    for (const std::string& name : forms.formOrder) {
        if (!first) std::fputs("\n", stdout);
        first = false;
        std::fputs(formc::printForm(forms.forms[name]).c_str(), stdout);
    }
    return ok ? 0 : 1;
}

// All sources feed one template list and one output file, which is opened only after every source
// has parsed and the encoding has succeeded.
int compileActions(const std::string& out, const std::vector<std::string>& sources) {
    std::vector<qc::ActionTemplate> templates;
    for (const std::string& src : sources) {
        std::string text, error;
        if (!readText(src, text)) {
            std::fprintf(stderr, "formc: cannot read %s\n", src.c_str());
            return 1;
        }
        if (!formc::parseActions(text, src, templates, error)) {
            std::fprintf(stderr, "formc: %s\n", error.c_str());
            return 1;
        }
    }
    std::vector<unsigned char> bytes;
    std::string error;
    if (!formc::writeActionFile(templates, bytes, error)) {
        std::fprintf(stderr, "formc: %s\n", error.c_str());
        return 1;
    }
    if (!writeBytes(out, bytes)) {
        std::fprintf(stderr, "formc: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

int dumpActions(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readBytes(path, bytes)) {
        std::fprintf(stderr, "formc: cannot read %s\n", path.c_str());
        return 1;
    }
    qc::InputStream in = qc::InputStream::fromBytes(bytes);
    qc::ActionDataManager manager;
    // A failed read does not stop the dump: the templates the manager holds are still printed, and
    // the exit status 1 tells that the file was bad.
    bool ok = manager.initWithStream(in, path);
    std::vector<qc::ActionTemplate> templates;
    // The templates are printed in the order in which the manager's container yields them.
    for (const auto& entry : manager.getTemplates()) templates.push_back(entry.second);
    std::fputs(formc::printActions(templates).c_str(), stdout);
    return ok ? 0 : 1;
}

} // namespace

// Each test checks the number of arguments before it indexes `args`, so an empty command line
// falls through to usage(). The dump modes want an exact count, the compile modes a minimum.
// `formc -o out a.form b.form` gives four arguments: args[1] is the directory and the two from
// index 2 on are the sources.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--dump") return dumpForms(args[1], args[2]);
    if (args.size() == 2 && args[0] == "--dump-actions") return dumpActions(args[1]);
    if (args.size() >= 3 && args[0] == "--actions" && args[1] == "-o")
        return compileActions(args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    if (args.size() >= 2 && args[0] == "-o") return compileForms(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    return usage();
}
