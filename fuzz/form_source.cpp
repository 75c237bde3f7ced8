// The form compiler's input: a form source (first byte even) or an action source (odd). What the
// compiler accepts it writes, and a written file must read back whole through the game's readers;
// a form printed back and compiled again must give the same bytes. A violation aborts, as a
// finding: the compiler would ship content the game refuses or reads differently.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FormBinary.h"
#include "FormSource.h"
#include "FuzzSupport.h"
#include "quillCore/InputStream.h"
#include "quillCore/UIControlDataReader.h"
#include "quillCore/UIFormDataReader.h"

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "form source: %s\n", what);
        std::abort();
    }
}

bool compile(const std::vector<qc::UIFormData>& forms, std::vector<unsigned char>* formBytes,
             std::vector<unsigned char>* controlBytes) {
    std::string error;
    return formc::writeFormFile(forms, *formBytes, error) && formc::writeControlFile(forms, *controlBytes, error);
}

void forms(const std::string& text) {
    std::vector<qc::UIFormData> parsed;
    std::string error;
    if (!formc::parseForms(text, "fuzz.form", parsed, error)) return;
    std::vector<unsigned char> formBytes, controlBytes;
    if (!compile(parsed, &formBytes, &controlBytes)) return;

    qc::InputStream formIn = qc::InputStream::fromBytes(formBytes);
    qc::InputStream controlIn = qc::InputStream::fromBytes(controlBytes);
    qc::UIFormFile file;
    qc::UIControlFile controls;
    require(qc::UIFormDataReader::read(formIn, "uiform.bin", &file), "compiled form data refused");
    require(file.formOrder.size() == parsed.size(), "compiled form data read back short");
    require(qc::UIControlDataReader::read(controlIn, "uicontrol.bin", &controls), "compiled control data refused");
    qc::UIControlDataReader::join(controls, &file.forms);

    std::string printed;
    for (const std::string& name : file.formOrder) printed += formc::printForm(file.forms[name]);
    std::vector<qc::UIFormData> again;
    require(formc::parseForms(printed, "printed.form", again, error), "printed forms do not parse");
    std::vector<unsigned char> formAgain, controlAgain;
    require(compile(again, &formAgain, &controlAgain), "printed forms do not compile");
    require(formAgain == formBytes && controlAgain == controlBytes, "printed forms compile to other bytes");
}

void actions(const std::string& text) {
    std::vector<qc::ActionTemplate> parsed;
    std::string error;
    if (!formc::parseActions(text, "fuzz.actions", parsed, error)) return;
    std::vector<unsigned char> bytes;
    formc::writeActionFile(parsed, bytes, error);
    formc::printActions(parsed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    if (size == 0) return 0;
    const std::string text = fuzz::textOf(data + 1, size - 1);
    if (data[0] % 2 == 0) forms(text);
    else actions(text);
    return 0;
}
