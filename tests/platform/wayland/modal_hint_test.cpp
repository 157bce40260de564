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

}  // namespace
}  // namespace platform::wayland
