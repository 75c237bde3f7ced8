/*
 * Holds at most one effect node and puts it at the centre of the box. Both setters create a node
 * and hand it to put(), which replaces the previous effect; a non-empty group name takes
 * precedence over a particle file in the form data.
 */
#include "quillCore/component/UIParticleBox.h"

#include "engine/ParticleSystemQuad.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/ParticleGroup.h"

namespace qc {

UIParticleBox* UIParticleBox::createWithData(const UIElementData& data) {
    auto* node = new UIParticleBox();
    node->init();
    node->autorelease();
    const std::string group = data.stringProp("group");
    const std::string file = data.stringProp("particle");
    if (!group.empty())
        node->setParticleGroup(group);
    else if (!file.empty())
        node->setParticleFile(file);
    return node;
}

void UIParticleBox::put(engine::Node* effect) {
    // The old effect goes first, even when the new one is null, so a null argument empties the
    // box.
    if (_effect) {
        _effect->removeFromParent();
        _effect = nullptr;
    }
    if (!effect) return;
    _effect = effect;
    addChild(effect);
    effect->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void UIParticleBox::setParticleFile(const std::string& plist) { put(engine::ParticleSystemQuad::create(plist)); }

void UIParticleBox::setParticleGroup(const std::string& groupName) {
    put(ExtendParticleDataManager::getInstance()->createParticleGroupByName(groupName));
}

} // namespace qc
