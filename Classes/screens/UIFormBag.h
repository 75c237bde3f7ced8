// quill::UIFormBag: the bag "bag_1", the props the player owns, four to a row: one item per prop
// type in stock and another, marked, for its time-limited copies with the time they have left.
// Rebuilt on "UpdateBagPropsUI" (a time-limited copy expired) and "updatePropsUI".
// Depends on: qc forms (list view), GameData, NewGameData (time texts), RDPropData.
#pragma once

#include <vector>

#include "progress/GamePropsType.h"
#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormBag : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "bag_1";
    static constexpr int kPerRow = 4;

    struct Entry {
        GamePropsType type;
        int count;
        bool timeLimited;
    };
    // What the bag lists now, in order.
    static std::vector<Entry> entries();

    bool initUI() override;
    void rebuild();

private:
    void fillRow(qc::UIBase* row, int index);

    std::vector<Entry> _entries;
};

} // namespace quill
