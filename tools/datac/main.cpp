// datac: compiles the start-up data sources of content/startup/ and dumps the files back.
//   datac KIND -o OUT SOURCE     KIND: sounds | particles | teach | questvar
//   datac --dump KIND FILE       prints the source back (round trip)
// Exit 0 on success, 1 on a bad source or file (one line on stderr), 2 on a bad command line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "DataFormats.h"

namespace {
int usage() {
    std::fprintf(stderr, "usage: datac KIND -o OUT SOURCE | datac --dump KIND FILE  (KIND: sounds particles teach questvar)\n");
    return 2;
}

bool readAll(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *out = s.str();
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--dump") {
        const datac::Format* format = datac::findFormat(argv[2]);
        std::string bytes, text, error;
        if (!format) return usage();
        if (!readAll(argv[3], &bytes)) {
            std::fprintf(stderr, "datac: cannot read %s\n", argv[3]);
            return 1;
        }
        if (!datac::dump(*format, bytes, &text, &error)) {
            std::fprintf(stderr, "datac: %s: %s\n", argv[3], error.c_str());
            return 1;
        }
        std::cout << text;
        return 0;
    }
    if (argc != 5 || std::string(argv[2]) != "-o") return usage();
    const datac::Format* format = datac::findFormat(argv[1]);
    if (!format) return usage();
    std::string source, bytes, error;
    if (!readAll(argv[4], &source)) {
        std::fprintf(stderr, "datac: cannot read %s\n", argv[4]);
        return 1;
    }
    if (!datac::compile(*format, source, &bytes, &error)) {
        std::fprintf(stderr, "datac: %s: %s\n", argv[4], error.c_str());
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        std::fprintf(stderr, "datac: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
