// qc::UIParticleBox (kind 17): a particle effect at the box's centre: a particle file (property
// "particle" = a plist) or an extended particle group by name (property "group").
#pragma once

#include "quillCore/UIBase.h"

namespace qc {

class UIParticleBox : public UIBase {
public:
    static UIParticleBox* createWithData(const UIElementData& data);
    void setParticleFile(const std::string& plist);
    void setParticleGroup(const std::string& groupName);
    engine::Node* getEffect() const { return _effect; }

private:
    void put(engine::Node* effect);
    engine::Node* _effect = nullptr;  // child
};

} // namespace qc
