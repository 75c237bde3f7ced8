// artgen: draws the game's pictures from recipe files.
//   artgen --out DIR [--preview DIR] RECIPE...
// Recipes are read in the order given; later files may use templates and pictures of earlier ones.
// Exit status 0 on success, 1 with one message naming the file and line on the first error.
#include <cstdio>
#include <string>
#include <vector>

#include "ArtGenerator.h"
#include "RecipeBook.h"

int main(int argc, char** argv) {
    std::string out, preview;
    std::vector<std::string> recipes;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("usage: artgen --out DIR [--preview DIR] RECIPE...\n");
            return 0;
        }
        if ((a == "--out" || a == "--preview") && i + 1 >= argc) {
            std::fprintf(stderr, "artgen: %s needs a directory\n", a.c_str());
            return 1;
        }
        if (a == "--out" || a == "--preview") {
            (a == "--out" ? out : preview) = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "artgen: unknown option %s\n", a.c_str());
            return 1;
        } else {
            recipes.push_back(a);
        }
    }
    if (out.empty() || recipes.empty()) {
        std::fprintf(stderr, "artgen: %s\nusage: artgen --out DIR [--preview DIR] RECIPE...\n",
                     out.empty() ? "no --out DIR given" : "no RECIPE given");
        return 1;
    }
    artgen::RecipeBook book;
    std::string error;
    for (const std::string& r : recipes) {
        if (!book.loadFile(r, &error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    }
    int status = 0;
    {
        artgen::ArtGenerator generator(out, preview);
        if (generator.run(book, &error)) {
            std::printf("artgen: %d files written\n", generator.filesWritten());
        } else {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            status = 1;
        }
    }
    artgen::ArtGenerator::releaseFontCaches();
    return status;
}
