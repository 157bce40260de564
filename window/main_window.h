#pragma once

#include "form/form1.h"
#include "reaction/reaction_clock.h"
#include "window/window_surface.h"

#include <QWidget>

class QPushButton;

namespace window {

class LampShape;

// The game's only window. It owns the clock and the surface, and turns each button press
// into one game command; the rules themselves live in the reaction core.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    // Its boxes are framed as whoever made the window frames the window itself.
    explicit MainWindow(Timekeeping timekeeping = SystemTimekeeping(),
                        BoxFrame boxFrame = BoxFrame::WindowSystems);

    const reaction::ReactionClock& Clock() const { return clock_; }

signals:
    // Emitted once the window has closed, by Exit or by the close box: the program ends.
    void Ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* AddButton(const form::ButtonDesign& design);
    void Run(form::Command command);

    reaction::ReactionClock clock_;
    LampShape* signalLamp_;
    LampShape* responseLamp_;
    WindowSurface surface_;
};

}  // namespace window
