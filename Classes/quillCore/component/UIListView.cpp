/*
 * Scrolls a row or column of equal items and keeps nodes only for the indices in view. Changes of
 * count, size, spacing or scroll position all lead to relayout(), which works out the visible
 * index range from _offset, moves items outside it from _live to _pool, and takes, places and
 * fills items for the new indices. The item size must be known before that range can be computed,
 * so it comes from setItemSize, the template's form data or the first item made. Input listeners
 * exist only between onEnter and onExit.
 */
#include "quillCore/component/UIListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/MouseWheel.h"
#include "engine/base/Log.h"
#include "quillCore/UIManager.h"

namespace qc {

UIListView* UIListView::createWithData(const UIElementData& data) {
    auto* node = new UIListView();
    node->init();
    node->autorelease();
    node->setClippingEnabled(data.intProp("clip", 1) != 0);
    node->_vertical = data.stringProp("direction") != "horizontal";
    node->_spacing = static_cast<float>(std::max(0, data.intProp("spacing", 0)));
    const std::string item = data.stringProp("item");
    size_t slash = item.find('/');
    // Splits at the first slash and needs a name on both sides: "A/B/C" gives form "A" and control
    // "B/C", while "A/" sets no template.
    if (slash != std::string::npos && slash > 0 && slash + 1 < item.size())
        node->setItemTemplate(item.substr(0, slash), item.substr(slash + 1));
    return node;
}

bool UIListView::init() {
    _content = engine::Node::create();
    _content->setAnchorPoint(engine::Vec2::ZERO);
    addChild(_content);
    return UIClipBox::init();
}

void UIListView::setItemTemplate(const std::string& formName, const std::string& controlName) {
    _templateForm = formName;
    _templateControl = controlName;
    // A size that is already known wins over the template's box.
    if (_itemSize.width > 0.f && _itemSize.height > 0.f) return;
    if (const UIFormData* form = UIManager::getInstance()->getFormData(formName))
        if (const UIElementData* e = form->findElement(controlName))
            if (e->width > 0.f && e->height > 0.f) _itemSize = engine::Size(e->width, e->height);
}

void UIListView::setItemSize(const engine::Size& size) {
    if (size.width <= 0.f || size.height <= 0.f) return;
    _itemSize = size;
    relayout();
}

void UIListView::setSpacing(float spacing) {
    _spacing = std::max(0.f, spacing);
    relayout();
}

void UIListView::setContentSize(const engine::Size& size) {
    UIClipBox::setContentSize(size);
    if (_content) _content->setContentSize(size);
    relayout();
}

float UIListView::stride() const { return (_vertical ? _itemSize.height : _itemSize.width) + _spacing; }

float UIListView::getMaxScrollOffset() const {
    if (_count <= 0 || stride() <= 0.f) return 0.f;
    // The last item has no spacing after it. Ten items of 100 with spacing 10 measure 10 * 110 -
    // 10 = 1090, so a view of 500 can scroll by 590.
    const float length = static_cast<float>(_count) * stride() - _spacing;
    const float view = _vertical ? getContentSize().height : getContentSize().width;
    return std::max(0.f, length - view);
}

float UIListView::offsetOfItem(int index) const { return static_cast<float>(index) * stride(); }

void UIListView::setItemCount(int count, ItemFill fill) {
    _fill = std::move(fill);
    _count = std::max(0, count);
    // Everything shown is filled again for its (possibly new) index.
    for (auto& entry : _live) {
        // relayout() fills only the items it adds, so the live ones go to the pool first. The
        // RefPtr in _live keeps the item alive while it has no parent.
        entry.second->removeFromParent();
        _pool.push_back(entry.second);
    }
    _live.clear();
    _offset = std::min(_offset, getMaxScrollOffset());
    relayout();
}

void UIListView::refreshItems() {
    if (!_fill) return;
    // The callback must not scroll or change the count, since that would alter _live while it is
    // being walked.
    for (auto& entry : _live) _fill(entry.second.get(), entry.first);
}

UIBase* UIListView::getItem(int index) const {
    auto it = _live.find(index);
    return it == _live.end() ? nullptr : it->second.get();
}

std::vector<int> UIListView::getVisibleIndices() const {
    std::vector<int> out;
    for (const auto& entry : _live) out.push_back(entry.first);
    return out;
}

void UIListView::setScrollOffset(float offset) {
    // A running scrollToItem is not stopped here, and its next update() overwrites this offset.
    // scrollBy and jumpToItem clear _animating first.
    _offset = std::clamp(offset, 0.f, getMaxScrollOffset());
    relayout();
}

void UIListView::scrollBy(float delta) {
    _animating = false;
    setScrollOffset(_offset + delta);
}

void UIListView::jumpToItem(int index) {
    _animating = false;
    if (_count <= 0) return;
    setScrollOffset(offsetOfItem(std::clamp(index, 0, _count - 1)));
}

void UIListView::scrollToItem(int index, float seconds) {
    if (_count <= 0) return;
    // This also keeps _animLength above zero, which update() divides by.
    if (seconds <= 0.f) {
        jumpToItem(index);
        return;
    }
    _animFrom = _offset;
    _animTo = std::clamp(offsetOfItem(std::clamp(index, 0, _count - 1)), 0.f, getMaxScrollOffset());
    _animTime = 0.f;
    _animLength = seconds;
    _animating = true;
    scheduleUpdate();
}

void UIListView::update(float dt) {
    if (!_animating) {
        unscheduleUpdate();
        return;
    }
    _animTime += dt;
    const float t = std::min(1.f, _animTime / _animLength);
    // A quarter of a sine wave starts fast and slows to a stop. Moving from 0 to 400, half the
    // time gives 400 * 0.707, about 283.
    const float eased = std::sin(t * 1.5707963f);
    _offset = std::clamp(_animFrom + (_animTo - _animFrom) * eased, 0.f, getMaxScrollOffset());
    relayout();
    if (t >= 1.f) {
        _animating = false;
        unscheduleUpdate();
    }
}

// Hands out the most recently pooled item, or else makes one with the factory, or from the
// template when no factory is set. The result is null when none of these gives an item.
engine::RefPtr<UIBase> UIListView::takeItem() {
    if (!_pool.empty()) {
        engine::RefPtr<UIBase> item = _pool.back();
        _pool.pop_back();
        return item;
    }
    UIBase* item = nullptr;
    if (_factory)
        item = _factory();
    else if (!_templateControl.empty())
        item = UIManager::getInstance()->createUIControl(_templateForm, _templateControl);
    if (item && (_itemSize.width <= 0.f || _itemSize.height <= 0.f)) {
        const engine::Size& s = item->getContentSize();
        if (s.width > 0.f && s.height > 0.f) _itemSize = s;
    }
    return item;
}

void UIListView::placeItem(UIBase* item, int index) {
    const engine::Size& view = getContentSize();
    const engine::Vec2 a = item->getAnchorPoint();
    const float w = _itemSize.width * item->getScaleX(), h = _itemSize.height * item->getScaleY();
    float x, y;
    if (_vertical) {
        x = (view.width - w) * 0.5f;
        // y points up, so later items sit lower and a larger offset lifts them all. With a view of
        // 500, items of 100, stride 110 and offset 250, item 2 gets 500 - 220 - 100 + 250 = 430,
        // which puts its top 30 above the view.
        y = view.height - offsetOfItem(index) - _itemSize.height + _offset;
    } else {
        x = offsetOfItem(index) - _offset;
        y = (view.height - h) * 0.5f;
    }
    // x and y are the lower-left corner; adding the anchor's share of the scaled size gives the
    // node position.
    item->setPosition(x + a.x * w, y + a.y * h);
}

void UIListView::relayout() {
    if (!_content) return;
    if (_count <= 0 || stride() <= 0.f) {
        if (_count <= 0) {
            for (auto& entry : _live) {
                entry.second->removeFromParent();
                _pool.push_back(entry.second);
            }
            _live.clear();
        }
        // Without a size the first item is made to learn it.
        if (_count > 0 && _live.empty()) {
            // takeItem() records the size of the item it makes, which then waits in the pool for
            // the loop below.
            if (engine::RefPtr<UIBase> item = takeItem()) _pool.push_back(item);
            if (stride() <= 0.f) return;
        } else {
            return;
        }
    }
    const float view = _vertical ? getContentSize().height : getContentSize().width;
    // With stride 110, offset 250 and a view of 500, first is floor(250 / 110) = 2 and last is
    // floor(750 / 110) = 6. An item starting exactly at the far edge counts as visible.
    const int first = std::clamp(static_cast<int>(std::floor(_offset / stride())), 0, _count - 1);
    const int last = std::clamp(static_cast<int>(std::floor((_offset + std::max(view, 0.f)) / stride())), 0, _count - 1);
    for (auto it = _live.begin(); it != _live.end();) {
        if (it->first < first || it->first > last) {
            it->second->removeFromParent();
            _pool.push_back(it->second);
            it = _live.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        auto found = _live.find(i);
        if (found != _live.end()) {
            placeItem(found->second.get(), i);
            continue;
        }
        engine::RefPtr<UIBase> item = takeItem();
        if (!item) {
            engine::logAt(engine::LogLevel::Warn, "list %s: no item template", getName().c_str());
            return;
        }
        _content->addChild(item.get());
        item->setVisible(true);
        placeItem(item.get(), i);
        // Entered in _live before the fill call, so getItem(i) already finds the item inside the
        // callback.
        _live[i] = item;
        if (_fill) _fill(item.get(), i);
    }
    if (_pool.size() > kMaxPooled) {
        if (!_poolBoundLogged) {
            engine::logAt(engine::LogLevel::Info, "list %s: pool bound %zu reached, spare items released",
                          getName().c_str(), kMaxPooled);
            _poolBoundLogged = true;
        }
        // Trimming comes after the loop, so items released by this scroll are reused before any
        // are dropped.
        _pool.resize(kMaxPooled);
    }
}

namespace {
// A list on a base form behind an open pop-up does not scroll.
bool coveredByPopUp(UIBase* list) {
    UIManager* m = UIManager::peekInstance();
    if (!m || m->getPopUpFormCount() == 0) return false;
    UIBase* form = list->getOwnerForm();
    // Only the last pop-up counts as uncovered. A list in a lower pop-up, or one without an owner
    // form, is treated as covered.
    return !form || m->getPopUpForms().back() != form;
}
} // namespace

void UIListView::onEnter() {
    UIClipBox::onEnter();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    if (!_touch) {
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            if (!isShownOnScreen() || !hitTest(touch->getLocation())) return false;
            _animating = false;
            _dragging = true;
            return true;
        };
        l->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            const engine::Vec2 d = touch->getDelta();
            // The content follows the finger: dragging up by 30 in a column, or left by 30 in a
            // row, raises the offset by 30 and brings in later items.
            scrollBy(_vertical ? d.y : -d.x);
        };
        l->onTouchEnded = [this](engine::Touch*, engine::Event*) { _dragging = false; };
        l->onTouchCancelled = [this](engine::Touch*, engine::Event*) { _dragging = false; };
        events->addEventListenerWithSceneGraphPriority(l, this);
        _touch = l;
    }
    if (!_wheel) {
        _wheel = events->addCustomEventListener(engine::kMouseWheelEvent, [this](engine::EventCustom* e) {
            auto* wheel = static_cast<engine::MouseWheel*>(e->getUserData());
            if (!wheel || !isShownOnScreen() || !hitTest(wheel->location) || coveredByPopUp(this)) return;
            // Turning the wheel away from the player shows what is above (earlier items).
            scrollBy(-wheel->notches * kWheelStep);
            // Reached only when this list scrolled, so an event it ignores stays available to
            // other listeners.
            e->stopPropagation();
        });
    }
}

void UIListView::onExit() {
    // The callbacks capture this, so they are removed when the list leaves the scene; clearing the
    // pointers lets onEnter register new ones.
    if (engine::Director* d = engine::Director::peekInstance()) {
        if (_touch) d->getEventDispatcher()->removeEventListener(_touch);
        if (_wheel) d->getEventDispatcher()->removeEventListener(_wheel);
    }
    _touch = nullptr;
    _wheel = nullptr;
    _dragging = false;
    UIClipBox::onExit();
}

} // namespace qc
