#include "platform/wayland/modal_hint.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::wayland {
namespace {

// A socket where WAYLAND_DISPLAY points, as it does in a desktop session that also runs X11
// programs: it tells whether anything connected to it.
class CompositorSocket {
public:
    CompositorSocket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(folder_.filePath("wayland-0"));
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
                 && listen(fd_, 4) == 0;
        qputenv("WAYLAND_DISPLAY", path);
    }
    ~CompositorSocket()
    {
        qunsetenv("WAYLAND_DISPLAY");
        close(fd_);
    }
    CompositorSocket(const CompositorSocket&) = delete;
    CompositorSocket& operator=(const CompositorSocket&) = delete;

    bool Bound() const { return bound_; }
    // A connection asked for and never answered stays queued here.
    bool SomeoneConnected() const
    {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0)
            return false;
        close(client);
        return true;
    }

private:
    QTemporaryDir folder_;
    int fd_;
    bool bound_ = false;
};

// The compositor's globals are asked for, once, by the first window or box to need them; off
// Wayland nobody asks, and a box is left exactly as Qt makes it. Run first in its process.
TEST(ModalHintTest, OffWaylandTheCompositorIsNeverAskedAndTheBoxIsLeftAsItWas)
{
    CompositorSocket compositor;
    ASSERT_TRUE(compositor.Bound());

    QMessageBox box(QMessageBox::NoIcon, "title", "text", QMessageBox::Ok);
    TellCompositorItIsModal(box);

    EXPECT_FALSE(compositor.SomeoneConnected());
    // Not made native ahead of its showing: on Qt 6.8 that alone keeps the focus from coming
    // back to the main window after the box.
    EXPECT_EQ(box.windowHandle(), nullptr);
}

// Whether the hint is sent, by the Qt running against the one built against and by what the
// compositor offers. The hint takes Qt's private interface, so another Qt never sends it.
TEST(ModalHintTest, SentWhereNeededAndOnlyUnderTheQtBuiltAgainst)
{
    struct Row {
        const char* why;
        ModalHintSituation situation;
        bool sent;
    };
    const Row rows[] = {
        {"GNOME 43 (mutter, gtk_shell1 alone) under the Qt built against",
         {"6.4.2", "6.4.2", true, false}, true},
        {"Qt 6.4 says nothing through xdg_wm_dialog_v1, offered or not",
         {"6.4.2", "6.4.2", true, true}, true},
        {"Qt 6.8 says it itself where xdg_wm_dialog_v1 is offered (mutter 48)",
         {"6.8.2", "6.8.2", true, true}, false},
        {"Qt 6.8 where the compositor has gtk_shell1 and no xdg_wm_dialog_v1",
         {"6.8.2", "6.8.2", true, false}, true},
        {"the game built on 6.4 under 6.8 on mutter 48, after an upgrade",
         {"6.8.2", "6.4.2", true, true}, false},
        {"the game built on 6.4 under 6.8 on a gtk_shell1 alone: no private call",
         {"6.8.2", "6.4.2", true, false}, false},
        {"a patch release apart is another Qt", {"6.4.3", "6.4.2", true, false}, false},
        {"no gtk_shell1 (KWin, weston)", {"6.4.2", "6.4.2", false, false}, false},
        {"no gtk_shell1, xdg_wm_dialog_v1 alone", {"6.8.2", "6.8.2", false, true}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(NeedsModalHint(row.situation), row.sent);
    }
}

}  // namespace
}  // namespace platform::wayland
