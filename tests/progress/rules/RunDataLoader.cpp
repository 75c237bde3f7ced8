/*
 * Fills the table store from packed bytes and builds the run-data records on top; a rebuild drops
 * the records alone, while a reset drops the tables as well.
 */
#include "RunDataLoader.h"

#include "progress/rundata/RunDataManager.h"
#include "quillCore/EditorDataManager.h"

namespace rulestest {

void loadRunData(const std::vector<unsigned char>& bytes) {
    resetRunData();
    qc::EditorDataManager::getInstance()->initGameDataWithBytes(bytes, "gamedata.bin");
    quill::RunDataManager::getInstance()->initDatas();
}

void rebuildRunData() {
    quill::RunDataManager::destroyInstance();
    quill::RunDataManager::getInstance()->initDatas();
}

void resetRunData() {
    quill::RunDataManager::destroyInstance();
    qc::EditorDataManager::destroyInstance();
}

} // namespace rulestest
