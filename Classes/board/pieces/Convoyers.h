// The sixteen conveyor classes, one per conveyor kind. They share this file pair because they
// differ only by the kind they are made for: direction, shape and wave all follow from the kind
// through IConvoyer's table, so each class is a create() and nothing else.
//
// Depends on: IConvoyer.
#pragma once

#include "board/pieces/IConvoyer.h"

// 290
class ConvoyerBoxSpriteCR : public IConvoyer {
public:
    // Step (0, +1) with the corner flag: a load at row 4, column 3 goes to column 4, and a wave
    // plays its turn here and fades instead of gliding on.
    static ConvoyerBoxSpriteCR* create();

protected:
    ConvoyerBoxSpriteCR() = default;
    // Friendship is not inherited, so each conveyor class has to name BoxSprite itself to let it
    // reach the protected constructor.
    friend class BoxSprite;
};

// 291
class ConvoyerBoxSpriteR : public IConvoyer {
public:
    // Same step as 290 but no corner, so an arriving wave glides on to the next cell.
    static ConvoyerBoxSpriteR* create();

protected:
    ConvoyerBoxSpriteR() = default;
    friend class BoxSprite;
};

// 292
class ConvoyerBoxSpriteCD : public IConvoyer {
public:
    static ConvoyerBoxSpriteCD* create();

protected:
    ConvoyerBoxSpriteCD() = default;
    friend class BoxSprite;
};

// 293
class ConvoyerBoxSpriteD : public IConvoyer {
public:
    // Step (-1, 0): a load in row 4 goes to row 3.
    static ConvoyerBoxSpriteD* create();

protected:
    ConvoyerBoxSpriteD() = default;
    friend class BoxSprite;
};

// 294
class ConvoyerBoxSpriteCL : public IConvoyer {
public:
    static ConvoyerBoxSpriteCL* create();

protected:
    ConvoyerBoxSpriteCL() = default;
    friend class BoxSprite;
};

// 295
class ConvoyerBoxSpriteL : public IConvoyer {
public:
    // Step (0, -1): a load in column 4 goes to column 3.
    static ConvoyerBoxSpriteL* create();

protected:
    ConvoyerBoxSpriteL() = default;
    friend class BoxSprite;
};

// 296
class ConvoyerBoxSpriteCU : public IConvoyer {
public:
    static ConvoyerBoxSpriteCU* create();

protected:
    ConvoyerBoxSpriteCU() = default;
    friend class BoxSprite;
};

// 297
class ConvoyerBoxSpriteU : public IConvoyer {
public:
    // Step (+1, 0): a load in row 4 goes to row 5.
    static ConvoyerBoxSpriteU* create();

protected:
    ConvoyerBoxSpriteU() = default;
    friend class BoxSprite;
};

// 2900
class ConvoyerBoxSpriteAgainstD : public IConvoyer {
public:
    // Moves and turns like 292; only the wave animation differs, 6 instead of 10.
    static ConvoyerBoxSpriteAgainstD* create();

protected:
    ConvoyerBoxSpriteAgainstD() = default;
    friend class BoxSprite;
};

// 2901
class ConvoyerBoxSpriteAgainstR : public IConvoyer {
public:
    static ConvoyerBoxSpriteAgainstR* create();

protected:
    ConvoyerBoxSpriteAgainstR() = default;
    friend class BoxSprite;
};

// 2902
class ConvoyerBoxSpriteAgainstU : public IConvoyer {
public:
    static ConvoyerBoxSpriteAgainstU* create();

protected:
    ConvoyerBoxSpriteAgainstU() = default;
    friend class BoxSprite;
};

// 2903
class ConvoyerBoxSpriteAgainstL : public IConvoyer {
public:
    static ConvoyerBoxSpriteAgainstL* create();

protected:
    ConvoyerBoxSpriteAgainstL() = default;
    friend class BoxSprite;
};

// 2904
class ConvoyerStartBoxSpriteU : public IConvoyer {
public:
    // Shares step (+1, 0) and wave 2 with 297; the start flag alone tells the two kinds apart in
    // the table.
    static ConvoyerStartBoxSpriteU* create();

protected:
    ConvoyerStartBoxSpriteU() = default;
    friend class BoxSprite;
};

// 2905
class ConvoyerStartBoxSpriteD : public IConvoyer {
public:
    static ConvoyerStartBoxSpriteD* create();

protected:
    ConvoyerStartBoxSpriteD() = default;
    friend class BoxSprite;
};

// 2906
class ConvoyerStartBoxSpriteL : public IConvoyer {
public:
    static ConvoyerStartBoxSpriteL* create();

protected:
    ConvoyerStartBoxSpriteL() = default;
    friend class BoxSprite;
};

// 2907
class ConvoyerStartBoxSpriteR : public IConvoyer {
public:
    // Carries its load like 291, with the same wave 0, but counts as a start kind.
    static ConvoyerStartBoxSpriteR* create();

protected:
    ConvoyerStartBoxSpriteR() = default;
    friend class BoxSprite;
};
