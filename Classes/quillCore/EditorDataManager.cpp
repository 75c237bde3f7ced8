/*
 * Every typed read narrows in steps: the table number is checked first, then the row and column,
 * then whether the column's kind belongs to the class asked for, and only then is the matching
 * value pool consulted. Loading hands the bytes to EditorDataReader, which fills _data, the one
 * piece of state behind all the reads. References handed out point into _data, so a new load,
 * clear() or destroyInstance() ends their life.
 */
#include "quillCore/EditorDataManager.h"

#include "engine/base/Log.h"
#include "engine/FileUtils.h"
#include "quillCore/InputStream.h"
#include "quillCore/SingletonT.h"

namespace qc {

namespace {
// Outlives every call, so getString() and getTableName() can return a reference even when there is
// nothing to refer to.
const std::string kEmptyText;
}

EditorDataManager* EditorDataManager::getInstance() { return SingletonT<EditorDataManager>::getInstance(); }

void EditorDataManager::destroyInstance() { SingletonT<EditorDataManager>::destroyInstance(); }

bool EditorDataManager::initGameDataWithFile(const std::string& name) {
    return initGameDataWithBytes(engine::FileUtils::getInstance()->getDataFromFile(name), name);
}

// The old tables go before the bytes are looked at, so a failed load never leaves the previous
// data behind. The bytes are taken by value and moved into the stream.
bool EditorDataManager::initGameDataWithBytes(std::vector<unsigned char> bytes, const std::string& name) {
    _data.clear();
    if (bytes.empty()) {
        engine::logAt(engine::LogLevel::Error, "LoadFile :%s Failed!", name.c_str());
        return false;
    }
    InputStream in = InputStream::fromBytes(std::move(bytes));
    std::string error;
    // A false answer does not mean an empty store: after Partial the rows before the break stay
    // readable, while after Refused the reader has cleared everything.
    switch (EditorDataReader::read(in, _data, error)) {
    case EditorDataReader::Result::Complete: return true;
    case EditorDataReader::Result::Partial:
        engine::logAt(engine::LogLevel::Error, "EditorDataManager: %s is malformed at byte %zu (%s); kept the rows before it",
                      name.c_str(), in.position(), error.c_str());
        return false;
    case EditorDataReader::Result::Refused:
        engine::logAt(engine::LogLevel::Error, "EditorDataManager: %s refused (%s)", name.c_str(), error.c_str());
        return false;
    }
    return false;
}

bool EditorDataManager::initSystemVariatesAndQuestVarWithFile(const std::string& name) {
    if (!engine::FileUtils::getInstance()->isFileExist(name)) {
        engine::logAt(engine::LogLevel::Error, "LoadFile :%s Failed!", name.c_str());
        return false;
    }
    return true;
}

// The sign is tested before the cast, because a negative int turned into size_t would become a
// huge index.
const EditorTable* EditorDataManager::table(int t) const {
    if (t < 0 || t >= getTableCount()) return nullptr;
    return &_data.tables[static_cast<size_t>(t)];
}

int EditorDataManager::getDataCountByType(int t) const {
    const EditorTable* tab = table(t);
    return tab ? static_cast<int>(tab->rows.size()) : 0;
}

// The column is checked against the schema, not against the row's cells, which are fewer when some
// columns store nothing.
bool EditorDataManager::rangeCheck(int t, int r, int c) const {
    const EditorTable* tab = table(t);
    if (!tab || r < 0 || r >= static_cast<int>(tab->rows.size())) return false;
    return c >= 0 && c < static_cast<int>(tab->columnKinds.size());
}

// Compares classes rather than kinds, so one int read serves kinds 1, 4, 5 and 6. With column
// kinds 0, 7, 1 the slots are 0, -1, 1: column 2 reads cells[1], and column 1 fails the class
// check. `index` is untouched when the answer is false.
bool EditorDataManager::cellIndex(int t, int r, int c, EditorValueClass cls, uint16_t& index) const {
    if (!rangeCheck(t, r, c)) return false;
    const EditorTable& tab = _data.tables[static_cast<size_t>(t)];
    if (editorValueClassOf(tab.columnKinds[static_cast<size_t>(c)]) != cls) return false;
    const uint16_t* cell = tab.cellOf(tab.rows[static_cast<size_t>(r)], static_cast<size_t>(c));
    if (!cell) return false;
    index = *cell;
    return true;
}

// A stored 0 and an absent cell look the same to the caller.
template <>
int EditorDataManager::getValue<int>(int t, int r, int c) const {
    uint16_t index = 0;
    if (!cellIndex(t, r, c, EditorValueClass::Int, index)) return 0;
    const int* value = _data.pools.ints.at(index);
    return value ? *value : 0;
}

const std::string& EditorDataManager::getString(int t, int r, int c) const {
    uint16_t index = 0;
    if (!cellIndex(t, r, c, EditorValueClass::Text, index)) return kEmptyText;
    const std::string* text = _data.pools.texts.at(index);
    return text ? *text : kEmptyText;
}

// Gives exactly two numbers or none, so check for emptiness before indexing the result.
template <>
std::vector<int> EditorDataManager::getVector<int>(int t, int r, int c) const {
    uint16_t index = 0;
    if (!cellIndex(t, r, c, EditorValueClass::Pair, index)) return {};
    const auto* pair = _data.pools.pairs.at(index);
    if (!pair) return {};
    return {pair->first, pair->second};
}

// Each row has its own number of links, so `i` is checked against this row's list.
const EditorLink* EditorDataManager::link(int t, int r, int i) const {
    const EditorTable* tab = table(t);
    if (!tab || r < 0 || r >= static_cast<int>(tab->rows.size())) return nullptr;
    const auto& links = tab->rows[static_cast<size_t>(r)].links;
    if (i < 0 || i >= static_cast<int>(links.size())) return nullptr;
    return &links[static_cast<size_t>(i)];
}

int EditorDataManager::getLinkDataCount(int t, int r) const {
    const EditorTable* tab = table(t);
    if (!tab || r < 0 || r >= static_cast<int>(tab->rows.size())) return 0;
    return static_cast<int>(tab->rows[static_cast<size_t>(r)].links.size());
}

int EditorDataManager::getLinkDataType(int t, int r, int i) const {
    const EditorLink* l = link(t, r, i);
    return l ? l->type : 0;
}

int EditorDataManager::getLinkDataIndex(int t, int r, int i) const {
    const EditorLink* l = link(t, r, i);
    return l ? l->index : 0;
}

int EditorDataManager::getLinkDataValue1(int t, int r, int i) const {
    const EditorLink* l = link(t, r, i);
    return l ? l->value1 : 0;
}

int EditorDataManager::getLinkDataValue2(int t, int r, int i) const {
    const EditorLink* l = link(t, r, i);
    return l ? l->value2 : 0;
}

const std::string& EditorDataManager::getTableName(int t) const {
    const EditorTable* tab = table(t);
    return tab ? tab->name : kEmptyText;
}

int EditorDataManager::getColumnCount(int t) const {
    const EditorTable* tab = table(t);
    return tab ? static_cast<int>(tab->columnKinds.size()) : 0;
}

int EditorDataManager::getColumnKind(int t, int c) const {
    const EditorTable* tab = table(t);
    if (!tab || c < 0 || c >= static_cast<int>(tab->columnKinds.size())) return -1;
    return tab->columnKinds[static_cast<size_t>(c)];
}

} // namespace qc
