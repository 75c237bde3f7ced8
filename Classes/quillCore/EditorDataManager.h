// qc::EditorDataManager: the table store of "gamedata.bin". Loads the file once at start-up and
// answers typed reads of a cell by (table, row, column); every read of a missing or mistyped cell
// gives the empty value (0, an empty text, an empty list) and never fails.
// Depends on: qc::EditorDataReader, qc::InputStream, engine logging, qc::SingletonT.
#pragma once

#include "quillCore/EditorDataReader.h"

#include <string>
#include <vector>

namespace qc {

class EditorDataManager {
public:
    EditorDataManager() = default;

    static EditorDataManager* getInstance();
    static void destroyInstance(); // test hook

    // Reads and decodes the whole file. A missing or empty file logs "LoadFile :%s Failed!" and
    // leaves the store empty. A malformed file keeps what was read before the break (or nothing
    // when its schema is unreadable) and logs one line naming the file and the fault. Answers
    // true only when the whole file was read.
    bool initGameDataWithFile(const std::string& name);
    bool initGameDataWithBytes(std::vector<unsigned char> bytes, const std::string& name);

    // Quest variables of the scene editor. The game reads none of them, so the file is only
    // checked for presence; a missing one is logged like any data file.
    bool initSystemVariatesAndQuestVarWithFile(const std::string& name);

    void clear() { _data.clear(); }

    int getDataCountByType(int t) const;
    bool rangeCheck(int t, int r, int c) const;

    template <typename T>
    T getValue(int t, int r, int c) const;
    const std::string& getString(int t, int r, int c) const;
    template <typename T>
    std::vector<T> getVector(int t, int r, int c) const;

    int getLinkDataCount(int t, int r) const;
    int getLinkDataType(int t, int r, int i) const;
    int getLinkDataIndex(int t, int r, int i) const;
    int getLinkDataValue1(int t, int r, int i) const;
    int getLinkDataValue2(int t, int r, int i) const;

    // Schema, for tools that print the tables back.
    int getTableCount() const { return static_cast<int>(_data.tables.size()); }
    const std::string& getTableName(int t) const;
    int getColumnCount(int t) const;
    int getColumnKind(int t, int c) const; // -1 when out of range

private:
    const EditorTable* table(int t) const;
    const EditorLink* link(int t, int r, int i) const;
    // Pool index of the cell when it is in range and its column kind reads as `cls`.
    bool cellIndex(int t, int r, int c, EditorValueClass cls, uint16_t& index) const;

    EditorData _data;
};

template <>
int EditorDataManager::getValue<int>(int t, int r, int c) const;
template <>
std::vector<int> EditorDataManager::getVector<int>(int t, int r, int c) const;

} // namespace qc
