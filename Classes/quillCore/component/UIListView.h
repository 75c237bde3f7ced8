// qc::UIListView (kind 8): a clipped, scrolling column (or row, property "direction" =
// horizontal) of equally sized items made from one item template, typically an element of
// another form (property "item" = "FORM/CONTROL", or setItemTemplate). Only the items that can
// be seen exist: an item scrolled out of view goes to the pool and is filled again for the next
// index that comes into view, so a list of 110 levels keeps about a screenful of nodes.
// Scrolling: a drag (the engine's touch), the mouse wheel (the engine's wheel event), or
// jumpToItem / scrollToItem. Property "spacing" = design units between items (default 0).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "quillCore/component/UIClipBox.h"

namespace engine {
class EventListenerTouchOneByOne;
class EventListenerCustom;
} // namespace engine

namespace qc {

class UIListView : public UIClipBox {
public:
    using ItemFactory = std::function<UIBase*()>;
    using ItemFill = std::function<void(UIBase* item, int index)>;
    static constexpr float kWheelStep = 80.f;  // design units per wheel notch
    // Bound of the pool: more spare items than this are released (logged once per list).
    static constexpr size_t kMaxPooled = 32;

    static UIListView* createWithData(const UIElementData& data);

    void setItemTemplate(const std::string& formName, const std::string& controlName);
    void setItemFactory(ItemFactory factory) { _factory = std::move(factory); }
    // The item size (default: the template's box). Must be positive.
    void setItemSize(const engine::Size& size);
    const engine::Size& getItemSize() const { return _itemSize; }
    void setSpacing(float spacing);
    bool isVertical() const { return _vertical; }

    // n items, each filled by `fill` whenever it comes into view (again).
    void setItemCount(int count, ItemFill fill);
    int getItemCount() const { return _count; }
    // The live item showing `index`, or null when it is out of view.
    UIBase* getItem(int index) const;
    std::vector<int> getVisibleIndices() const;
    size_t getPoolSize() const { return _pool.size(); }
    size_t getLiveItemCount() const { return _live.size(); }

    // Scroll offset in design units from the first item's edge; clamped to the content.
    void setScrollOffset(float offset);
    float getScrollOffset() const { return _offset; }
    float getMaxScrollOffset() const;
    // Puts item `index` at the start of the view (as far as the content allows).
    void jumpToItem(int index);
    // The same, moving there over `seconds`.
    void scrollToItem(int index, float seconds);
    void scrollBy(float delta);
    // Fills the live items again (after the data they show changed).
    void refreshItems();

    bool init() override;
    void setContentSize(const engine::Size& size) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    float offsetOfItem(int index) const;
    float stride() const;
    void relayout();
    engine::RefPtr<UIBase> takeItem();
    void placeItem(UIBase* item, int index);

    bool _vertical = true;
    float _spacing = 0.f;
    engine::Size _itemSize;
    int _count = 0;
    float _offset = 0.f;
    ItemFactory _factory;
    ItemFill _fill;
    std::string _templateForm, _templateControl;
    engine::Node* _content = nullptr;  // child holding the items
    std::map<int, engine::RefPtr<UIBase>> _live;
    std::vector<engine::RefPtr<UIBase>> _pool;
    bool _poolBoundLogged = false;
    // Scrolling over time.
    bool _animating = false;
    float _animFrom = 0.f, _animTo = 0.f, _animTime = 0.f, _animLength = 0.f;
    engine::EventListenerTouchOneByOne* _touch = nullptr;
    engine::EventListenerCustom* _wheel = nullptr;
    bool _dragging = false;
};

} // namespace qc
