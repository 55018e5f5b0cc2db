#pragma once

#include "quolmes/toolkit/kernel/TWinControl.h"

#include <cstdint>

// A windowed surface that holds other controls, filled with its colour and framed by an outer and
// an inner bevel, each BevelWidth pixels wide. A lowered bevel has the button shadow above and to
// the left and the button highlight below and to the right; a raised one the other way round.
class TPanel : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)

public:
    enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    explicit TPanel(QObject* owner);
    ~TPanel() override;

    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);

    // At least 1.
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);

    TAccessibleRole AccessibleRole() const override;

protected:
    void Paint() override;

private:
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
};
