// quill::RunDataManager: builds the typed run-data records from the table store once at start-up
// (after "gamedata.bin" is loaded) and hands them out by index for the life of the process.
// Reached through qc::SingletonT<quill::RunDataManager>; destroyInstance() is the test reset.
// Depends on: the record classes (progress/rundata/RD*.h), qc::EditorDataManager.
#pragma once

#include "progress/rundata/RDCollectCompleteReawrdData.h"
#include "progress/rundata/RDComboData.h"
#include "progress/rundata/RDDailyBonusData.h"
#include "progress/rundata/RDDebrisCollectLvIndex.h"
#include "progress/rundata/RDDelegate.h"
#include "progress/rundata/RDEffectData.h"
#include "progress/rundata/RDElementData.h"
#include "progress/rundata/RDGeneralData.h"
#include "progress/rundata/RDItemData.h"
#include "progress/rundata/RDMapChapterData.h"
#include "progress/rundata/RDPropData.h"
#include "progress/rundata/RDShopData.h"
#include "progress/rundata/RDTask1Data.h"
#include "progress/rundata/RDTask2Data.h"
#include "progress/rundata/RDTeachData.h"

#include <map>
#include <memory>

namespace quill {

class RunDataManager {
public:
    enum Index : int {
        Index_Element = 1,
        Index_Prop = 3,
        Index_General = 4,
        Index_Combo = 5,
        Index_Effect = 6,
        Index_Teach = 8,
        Index_DailyBonus = 9,
        Index_Shop = 10,
        Index_Item = 13,
        Index_MapChapter = 17,
        Index_Task1 = 18,
        Index_Task2 = 19,
        Index_CollectCompleteReward = 20,
        Index_DebrisCollectLvIndex = 23,
    };

    static RunDataManager* getInstance();
    static void destroyInstance(); // test hook

    // Creates every record, fills it from the table store and keeps it under its index. Records
    // built from an empty store hold empty values. Returns true.
    bool initDatas();

    // The record under the index when it is of class T; null otherwise.
    template <typename T>
    T* getRunData(Index index) const {
        auto found = _datas.find(index);
        if (found == _datas.end()) return nullptr;
        return dynamic_cast<T*>(found->second.get());
    }

private:
    template <typename T>
    void build(Index index);

    std::map<int, std::unique_ptr<RDDelegate>> _datas;
};

} // namespace quill
