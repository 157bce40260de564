#pragma once

class QString;
class QWidget;

namespace window {

// Who frames a box: the window system, or the program, where it frames the window itself.
enum class BoxFrame { WindowSystems, OwnTitleBar };

// A modal box over `owner` with the prompt, the title and an OK button alone, no icon; returns
// once the player has dismissed it.
void ShowMessageBox(QWidget& owner, BoxFrame boxFrame, const QString& prompt,
                    const QString& title);

}  // namespace window
