// The data tables ("gamedata.bin") through the table reader.
#include "FuzzSupport.h"
#include "quillCore/EditorDataReader.h"
#include "quillCore/InputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qc::InputStream in = qc::InputStream::fromBytes(fuzz::bytesOf(data, size));
    qc::EditorData tables;
    std::string error;
    qc::EditorDataReader::read(in, tables, error);
    return 0;
}
