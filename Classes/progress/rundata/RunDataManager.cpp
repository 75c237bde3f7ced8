/*
 * Creates each run-data record, has it load itself, and keeps it under a fixed index for typed
 * look-up. The table store must be loaded before initDatas() runs, since records read it only
 * then.
 */
#include "progress/rundata/RunDataManager.h"

#include "quillCore/SingletonT.h"

namespace quill {

RunDataManager* RunDataManager::getInstance() { return qc::SingletonT<RunDataManager>::getInstance(); }

void RunDataManager::destroyInstance() { qc::SingletonT<RunDataManager>::destroyInstance(); }

template <typename T>
void RunDataManager::build(Index index) {
    auto record = std::make_unique<T>();
    // The record is filled before it is stored, so getRunData() cannot return it half loaded.
    // Storing over an existing index destroys the old record and leaves pointers to it dangling.
    record->init();
    _datas[index] = std::move(record);
}

bool RunDataManager::initDatas() {
    // The order is the game's: later records may be read by code run from earlier ones.
    build<RDGeneralData>(Index_General);
    build<RDElementData>(Index_Element);
    build<RDPropData>(Index_Prop);
    build<RDComboData>(Index_Combo);
    build<RDEffectData>(Index_Effect);
    build<RDDailyBonusData>(Index_DailyBonus);
    build<RDShopData>(Index_Shop);
    build<RDTeachData>(Index_Teach);
    build<RDItemData>(Index_Item);
    build<RDMapChapterData>(Index_MapChapter);
    build<RDTask1Data>(Index_Task1);
    build<RDTask2Data>(Index_Task2);
    build<RDDebrisCollectLvIndex>(Index_DebrisCollectLvIndex);
    build<RDCollectCompleteReawrdData>(Index_CollectCompleteReward);
    return true;
}

} // namespace quill
