// The form files: "UI/uiform.bin" and "UI/uicontrol.bin" read by the form manager, joined, and
// every form they describe built with its enter action, as a scene would build it. The input is
// the form data, then kControlMark, then the control data (no mark: no control data). The files
// go through a private directory because the manager reads them by path, as the game does.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "FuzzSupport.h"
#include "SimGame.h"
#include "quillCore/UIManager.h"

namespace {
const char kControlMark[] = "\n--uicontrol--\n";

std::string g_dir;

void removePrivateDir() {
    unlink((g_dir + "/uiform.bin").c_str());
    unlink((g_dir + "/uicontrol.bin").c_str());
    rmdir(g_dir.c_str());
}

// Made once per run and removed at exit, so runs leave nothing behind.
std::string privateDir() {
    char pattern[] = "/tmp/fuzz_forms_XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::fprintf(stderr, "forms: cannot make a directory under /tmp\n");
        std::abort();
    }
    g_dir = dir;
    std::atexit(removePrivateDir);
    return g_dir;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static sim::SimWorld world(std::getenv("LANTERNFALL_RESOURCES") ? std::getenv("LANTERNFALL_RESOURCES") : "");
    static const std::string dir = privateDir();
    static const std::string formPath = dir + "/uiform.bin";
    static const std::string controlPath = dir + "/uicontrol.bin";

    const std::string bytes = fuzz::textOf(data, size);
    const size_t mark = bytes.find(kControlMark);
    const size_t formSize = mark == std::string::npos ? size : mark;
    const size_t controlStart = mark == std::string::npos ? size : mark + std::strlen(kControlMark);
    writeFile(formPath, data, formSize);
    writeFile(controlPath, data + controlStart, size - controlStart);

    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->initUIControlDataWithFile(controlPath);
    ui->initUIDataWithFile(formPath);
    for (const std::string& name : ui->getFormNames()) ui->createFormByName(name, true);
    world.step(); // the enter actions' first frame, then the autorelease pool takes the forms
    qc::UIManager::destroyInstance();
    return 0;
}
