#pragma once

#include "quolmes/toolkit/kernel/TGraphicControl.h"

#include <cstdint>

// A windowless bevel: a sunken or raised box, frame or line in the button shadow and highlight
// colours. A box two pixels high is a sunken line, grey over white.
class TBevel : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(TBevelStyle Style READ Style WRITE SetStyle)

public:
    enum TBevelShape : std::uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
    Q_ENUM(TBevelShape)
    enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };
    Q_ENUM(TBevelStyle)

    explicit TBevel(QObject* owner);
    ~TBevel() override;

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);

    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

    // A bevel only frames or parts what lies around it.
    TAccessibleRole AccessibleRole() const override;

protected:
    void Paint() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};
