/*
 * Shows the owned props as rows of a list view whose rows are reused. The stock is copied into
 * _entries, the row count is worked out from that copy, and the list calls fillRow with a row and
 * its index to draw its share. Both refresh events lead back to rebuild, which renews the copy and
 * the list together.
 */
#include "screens/UIFormBag.h"

#include "progress/GameData.h"
#include "progress/NewGameData.h"
#include "progress/rundata/RDPropData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIListView.h"
#include "screens/CommonTools.h"
#include "screens/FormText.h"

namespace quill {

std::vector<UIFormBag::Entry> UIFormBag::entries() {
    std::vector<Entry> list;
    GameData* data = GameData::getInstance();
    for (int t = 0; t < GameData::kPropKinds; ++t) {
        const auto type = static_cast<GamePropsType>(t);
        // One type can give two neighbouring entries, the plain one first: 3 plain and 2 limited
        // copies give counts of 3 and 2. A type with neither is left out.
        if (data->getProp(type) > 0) list.push_back({type, data->getProp(type), false});
        const size_t limited = data->getTimeLimitPropByType(type).size();
        if (limited > 0) list.push_back({type, static_cast<int>(limited), true});
    }
    return list;
}

bool UIFormBag::initUI() {
    // The row template is form data only; the list makes the rows that are shown.
    FormText::setShown(this, "or11", false);
    // The factory is set before the first rebuild below, since that is where the list is given its
    // item count.
    if (auto* list = getChildByName<qc::UIListView>("tb1"))
        list->setItemFactory([] { return qc::UIManager::getInstance()->createUIControl(kForm, "or11"); });
    qc::UIManager* ui = qc::UIManager::getInstance();
    ui->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::UpdateBagProps, this, [this] { rebuild(); });
    ui->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::UpdateProps, this, [this] { rebuild(); });
    rebuild();
    return true;
}

void UIFormBag::rebuild() {
    // Renewed before the list is touched, because fillRow indexes into _entries while the row
    // count comes from its size.
    _entries = entries();
    auto* list = getChildByName<qc::UIListView>("tb1");
    if (!list) return;
    // Rounds up, so a part-filled last row counts: 9 entries give (9 + 3) / 4 = 3 rows, 8 give 2
    // and an empty bag gives 0.
    const int rows = static_cast<int>((_entries.size() + kPerRow - 1) / kPerRow);
    list->setItemCount(rows, [this](qc::UIBase* row, int index) { fillRow(row, index); });
}

void UIFormBag::fillRow(qc::UIBase* row, int index) {
    row->setVisible(true);
    // A recycled row drops the items of the row it showed before.
    std::vector<engine::Node*> old;
    // Collected first and removed in a second loop, because removing a child changes the list
    // being walked.
    for (engine::Node* child : row->getChildren())
        if (child->getName() == "or1") old.push_back(child);
    for (engine::Node* child : old) child->removeFromParent();

    const auto* props = RunDataManager::getInstance()->getRunData<RDPropData>(RunDataManager::Index_Prop);
    const engine::Size& box = row->getContentSize();
    for (int i = 0; i < kPerRow; ++i) {
        // Row 2, column 1 shows entry 2 * 4 + 1 = 9; the last row stops where the entries run out.
        const size_t at = static_cast<size_t>(index) * kPerRow + i;
        if (at >= _entries.size()) break;
        const Entry& e = _entries[at];
        qc::UIBase* item = qc::UIManager::getInstance()->createUIControl("baglist_1", "or1");
        if (!item) return;
        item->setVisible(true);
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Columns are centred on equal quarters of the row, at 1/8, 3/8, 5/8 and 7/8 of its width,
        // which relies on the middle anchor set above.
        item->setPosition(box.width * (static_cast<float>(i) + 0.5f) / kPerRow, box.height * 0.5f);
        row->addChild(item);
        // Without prop data for the type the item gets no icon here, but its count is still shown.
        if (const Prop* prop = props ? props->getPropByType(static_cast<int>(e.type)) : nullptr)
            CommonTools::fitToBox(FormText::putAnimation(item, "tb1", prop->icon), item->findElement("tb1"));
        FormText::setText(item, "tb2", "x" + std::to_string(e.count));
        FormText::setShown(item, "or3", e.timeLimited);
        // PropSlot3 is the exception: its limited copies get the or3 mark but no time text.
        const bool timed = e.timeLimited && e.type != PropSlot3;
        FormText::setShown(item, "tb3", timed);
        if (timed) FormText::setText(item, "tb3", NewGameData::getInstance()->getLimitPropTimeStr(e.type));
    }
}

} // namespace quill
