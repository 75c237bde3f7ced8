// A fresh directory under $TMPDIR (or /tmp) for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace lftest {

// The destructor removes the directory, so copying is deleted: two copies would both try to remove
// the same tree.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // An unset TMPDIR and an empty one both fall back to /tmp.
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/lf-services-XXXXXX";
        // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in
        // NUL.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data()))
            _path = buf.data();
    }
    ~TempDir() {
        // An empty _path means mkdtemp failed and there is nothing to remove.
        if (!_path.empty())
            removeTree(_path);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // With a trailing '/'.
    std::string path() const { return _path + "/"; }

private:
    // Works depth first, because rmdir only takes an empty directory. The chmod comes first so
    // that a directory a test made unreadable can still be listed.
    static void removeTree(const std::string& path) {
        ::chmod(path.c_str(), 0755);
        if (DIR* d = ::opendir(path.c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string name = e->d_name;
                if (name == "." || name == "..")
                    continue;
                std::string child = path + "/" + name;
                struct stat st;
                // lstat does not follow links, so a link to a directory is unlinked and its target
                // is left alone.
                if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                    removeTree(child);
                else
                    ::unlink(child.c_str());
            }
            ::closedir(d);
        }
        ::rmdir(path.c_str());
    }
    std::string _path;
};

} // namespace lftest
