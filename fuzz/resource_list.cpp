// The resource list, "resourceConfig.json", as the cover reads it: deciphered when it carries the
// cipher header (plain text passes unchanged), read by the list reader, then the files in the
// order the cover would load them.
#include "FuzzSupport.h"
#include "quillCore/FileEncryptManager.h"
#include "screens/LoadResourceProcessor.h"
#include "screens/ResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static const bool cipherOn = [] {
        qc::FileEncryptManager::getInstance()->setKey("fuzz");
        qc::FileEncryptManager::getInstance()->active();
        return true;
    }();
    (void)cipherOn;
    std::vector<unsigned char> bytes =
        qc::FileEncryptManager::getInstance()->decode(fuzz::bytesOf(data, size), "resourceConfig.json");
    ResourceManager lists;
    lists.loadResourceConfigFromText(std::string(bytes.begin(), bytes.end()), "resourceConfig.json");
    LoadResourceProcessor::collectFiles(lists);
    return 0;
}
