// The form data as the form manager keeps it: per form its element tree in file order (a parent
// always comes before its children), each element with the 22 values of "UI/uiform.bin" decoded
// into named fields, and the element's typed extra properties from "UI/uicontrol.bin".
// The binary layouts are described next to their readers (UIFormDataReader, UIControlDataReader).
// Depends on: nothing beyond the standard library.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qc {

// The control kinds of the form data (registerUIControlCreateFunc keys). A picture element is a
// UIBGSprite; an element of that kind without a picture is a plain box that holds others.
namespace UIControlKind {
constexpr int AniBox = 0;
constexpr int Button = 1;
constexpr int LabelTTF = 2;
constexpr int LabelFNT = 3;
constexpr int ProgressBar = 4;
constexpr int CheckBox = 5;
constexpr int CheckBoxGroup = 6;
constexpr int MultiLayerCheckBoxGroup = 7;
constexpr int ListView = 8;
constexpr int SkillButton = 9;
constexpr int JoyStick = 10;
constexpr int Slider = 11;
constexpr int RichTextSimple = 12;
constexpr int EditBox = 13;
constexpr int JoyStickWithFourButton = 14;
constexpr int FlowLayoutPanel = 15;
constexpr int ShrinkGroup = 16;
constexpr int ParticleBox = 17;
constexpr int Scale9SpriteBox = 18;
constexpr int VideoPlayBox = 19;
constexpr int ClipBox = 20;
constexpr int RelativeBox = 21;
constexpr int BGSprite = 22;
constexpr int First = AniBox;
constexpr int Last = BGSprite;
} // namespace UIControlKind

// How an element arrives when its form runs its enter action.
enum class UIEnterAnimation : int {
    None = 0,
    FadeIn = 1,      // opacity 0 to full
    Pop = 2,         // scale 0 to its own scale with an overshoot
    FromBottom = 3,  // slides in from below the screen
    FromTop = 4,
    FromLeft = 5,
    FromRight = 6,
};
constexpr int kUIEnterAnimationLast = 6;

// One typed value of "UI/uicontrol.bin".
struct UIControlValue {
    enum class Type : int { Int = 1, String = 2 };
    Type type = Type::Int;
    int intValue = 0;
    std::string stringValue;
};

struct UIElementData {
    std::string name;
    std::string parent;          // empty for a top element of the form
    int parentIndex = -1;        // the parent's index in the form (the nearest earlier element of
                                 // that name); -1 for a top element
    int kind = UIControlKind::BGSprite;
    float x = 0.f, y = 0.f;      // design units, in the parent's space (bottom-left origin)
    float width = 0.f, height = 0.f;  // design units; 0 = the content's own size
    float anchorX = 0.5f, anchorY = 0.5f;
    int z = 0;
    bool visible = true;
    bool touchable = false;      // buttons and check boxes take touches whatever this says
    std::string picture;         // main picture (normal state, bar fill, check box off)
    std::string picture2;        // second picture (pressed state, bar back, check box on)
    std::string text;
    std::string font;            // TTF file, or the character-map picture of a bitmap-font label
    int fontSize = 24;
    unsigned char colorR = 255, colorG = 255, colorB = 255;
    int opacity = 255;
    float scale = 1.f;
    UIEnterAnimation enter = UIEnterAnimation::None;
    float enterDelay = 0.f;      // seconds after the form starts its enter action
    // The three extra values of a bitmap-font label (kind 3); -1 when absent.
    int glyphWidth = -1, glyphHeight = -1, glyphStart = -1;

    // Extra properties by name, from "UI/uicontrol.bin".
    std::map<std::string, UIControlValue> props;

    bool hasProp(const std::string& key) const { return props.count(key) != 0; }
    int intProp(const std::string& key, int fallback) const;
    std::string stringProp(const std::string& key, const std::string& fallback = "") const;
};

struct UIFormData {
    std::string name;
    std::vector<UIElementData> elements;  // file order; parents first

    const UIElementData* findElement(const std::string& elementName) const;
    int indexOf(const std::string& elementName) const;  // the first of that name, or -1
    // The descendants of element `index` in file order (not the element itself).
    std::vector<int> descendantsOf(int index) const;
};

} // namespace qc
