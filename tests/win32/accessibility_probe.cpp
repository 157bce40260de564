// Reads the game's window as a screen reader does, through Active Accessibility from a process
// of its own in the same prefix, one fact a line:
//
//   reader PID game PID          this process and the game's: the objects crossed between them
//   client ROLE COUNT            the client area's object: its role and how many children
//   child ROLE|NAME|DESCRIPTION  each child as AccessibleChildren gives it, in order
//   place NAME LEFT TOP WIDTH HEIGHT   where each child says it is, in the client area
//   hit X Y NAME                 what the object says is at the middle of each lamp's place
//   navigate STEP NAME           what accNavigate finds: the first and the last child, the
//                                next and the previous of a few
//
// With "listen COUNT SECONDS", waits instead for the game to say a description changed, as
// a screen reader hears it, out of the game's process:
//
//   listening                    once the hook is in place
//   event NAME|DESCRIPTION       each change, read back from the object the event names
//
// Exits 1 if no window is found, 2 where the object cannot be read, 3 if fewer events came.
#include "tests/win32/game_window.h"
#include "win32/wide_text.h"

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// liboleacc.a's IID_IAccessible is its import thunk, not the identifier; see the game's
// client_accessible.cpp.
const IID& AccessibleId = __uuidof(IAccessible);

void Print(std::string_view line)
{
    const std::string text = std::string(line) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

using Microsoft::WRL::ComPtr;

std::string Text(BSTR text)
{
    std::string utf8 = text ? win32::ToUtf8({text, SysStringLen(text)}) : std::string();
    SysFreeString(text);
    return utf8;
}

VARIANT Child(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

struct RoleName {
    LONG Role;
    const char* Name;
};
constexpr RoleName RoleNames[] = {
    {ROLE_SYSTEM_CLIENT, "client"},        {ROLE_SYSTEM_WINDOW, "window"},
    {ROLE_SYSTEM_GRAPHIC, "graphic"},      {ROLE_SYSTEM_PUSHBUTTON, "pushbutton"},
    {ROLE_SYSTEM_STATICTEXT, "statictext"},
};

std::string RoleOf(IAccessible* object, const VARIANT& child)
{
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object->get_accRole(child, &role)) || role.vt != VT_I4)
        return "none";
    for (const auto& [known, name] : RoleNames) {
        if (known == role.lVal)
            return name;
    }
    return std::to_string(role.lVal);
}

std::string NameOf(IAccessible* object, const VARIANT& child)
{
    BSTR name = nullptr;
    return SUCCEEDED(object->get_accName(child, &name)) ? Text(name) : std::string();
}

std::string DescriptionOf(IAccessible* object, const VARIANT& child)
{
    BSTR description = nullptr;
    return SUCCEEDED(object->get_accDescription(child, &description)) ? Text(description)
                                                                       : std::string();
}

// A child is its own object (a child window) or a simple element its parent answers for.
struct Element {
    IAccessible* Object;
    VARIANT Id;
};

// A child window's object, as Windows' own client object gives it: what the control says is
// its client area's, as a screen reader reads it.
ComPtr<IAccessible> ControlOf(IDispatch* window)
{
    ComPtr<IAccessible> frame, control;
    HWND handle = nullptr;
    if (SUCCEEDED(window->QueryInterface(AccessibleId, &frame))
        && SUCCEEDED(WindowFromAccessibleObject(frame.Get(), &handle)))
        AccessibleObjectFromWindow(handle, static_cast<DWORD>(OBJID_CLIENT), AccessibleId,
                                   &control);
    return control;
}

// Its role, name and description at once; where it is, and what is found at its middle, after
// every child has been listed.
void ReportChild(const Element& element, IAccessible* client, POINT origin,
                 std::vector<std::string>& places)
{
    const std::string name = NameOf(element.Object, element.Id);
    Print("child " + RoleOf(element.Object, element.Id) + "|" + name + "|"
          + DescriptionOf(element.Object, element.Id));
    LONG left = 0, top = 0, width = 0, height = 0;
    if (SUCCEEDED(element.Object->accLocation(&left, &top, &width, &height, element.Id)))
        places.push_back("place " + name + " " + std::to_string(left - origin.x) + " "
                         + std::to_string(top - origin.y) + " " + std::to_string(width) + " "
                         + std::to_string(height));
    if (element.Object == client) {
        // Where the pointer rests on a lamp, the reader finds that lamp.
        const LONG x = left + width / 2, y = top + height / 2;
        VARIANT found;
        VariantInit(&found);
        if (SUCCEEDED(client->accHitTest(x, y, &found)) && found.vt == VT_I4)
            places.push_back("hit " + std::to_string(x - origin.x) + " "
                             + std::to_string(y - origin.y) + " " + NameOf(client, found));
        VariantClear(&found);
    }
}

void ReportChildren(HWND window, IAccessible* client)
{
    LONG count = 0;
    client->get_accChildCount(&count);
    Print("client " + RoleOf(client, Child(CHILDID_SELF)) + " " + std::to_string(count));
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG obtained = 0;
    if (count > 0)
        AccessibleChildren(client, 0, count, children.data(), &obtained);
    POINT origin{};
    ClientToScreen(window, &origin);
    std::vector<std::string> places;
    for (LONG index = 0; index < obtained; ++index) {
        VARIANT& child = children[static_cast<std::size_t>(index)];
        ComPtr<IAccessible> own;
        Element element{client, child};
        if (child.vt == VT_DISPATCH) {
            own = ControlOf(child.pdispVal);
            element = {own.Get(), Child(CHILDID_SELF)};
        }
        if (element.Object)
            ReportChild(element, client, origin, places);
        else
            Print("child unreadable");
        VariantClear(&child);
    }
    for (const std::string& line : places)
        Print(line);
}

// The name of what the client object says lies in DIRECTION from the child FROM, or "none".
std::string NavigatedName(IAccessible* client, LONG direction, LONG from)
{
    VARIANT found;
    VariantInit(&found);
    std::string name = "none";
    if (client->accNavigate(direction, Child(from), &found) == S_OK) {
        if (found.vt == VT_I4) {
            name = NameOf(client, found);
        } else if (found.vt == VT_DISPATCH) {
            if (const ComPtr<IAccessible> control = ControlOf(found.pdispVal))
                name = NameOf(control.Get(), Child(CHILDID_SELF));
        }
    }
    VariantClear(&found);
    return name;
}

// How a reader that walks the children one by one finds them: from the first, from each lamp
// to the next and back, and the last.
void ReportNavigation(IAccessible* client)
{
    struct Step {
        const char* Name;
        LONG Direction;
        LONG From;
    };
    constexpr Step Steps[] = {
        {"first", NAVDIR_FIRSTCHILD, CHILDID_SELF}, {"next_of_1", NAVDIR_NEXT, 1},
        {"next_of_2", NAVDIR_NEXT, 2},              {"previous_of_1", NAVDIR_PREVIOUS, 1},
        {"previous_of_3", NAVDIR_PREVIOUS, 3},      {"last", NAVDIR_LASTCHILD, CHILDID_SELF},
    };
    for (const Step& step : Steps)
        Print(std::string("navigate ") + step.Name + " "
              + NavigatedName(client, step.Direction, step.From));
}

// Each change heard is printed at once and counted by the message loop.
constexpr UINT Heard = WM_APP;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND window, LONG objectId, LONG childId, DWORD, DWORD)
{
    ComPtr<IAccessible> object;
    VARIANT child;
    VariantInit(&child);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(objectId),
                                         static_cast<DWORD>(childId), &object, &child))) {
        Print("event unreadable");
    } else {
        Print("event " + NameOf(object.Get(), child) + "|" + DescriptionOf(object.Get(), child));
        VariantClear(&child);
    }
    PostThreadMessageW(GetCurrentThreadId(), Heard, 0, 0);
}

int Listen(HWND window, int wanted, int seconds)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                        OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return 2;
    Print("listening");
    SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, nullptr);
    int heard = 0;
    MSG message{};
    while (heard < wanted && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER)
            break;
        if (message.message == Heard)
            ++heard;
        DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return heard >= wanted ? 0 : 3;
}

}  // namespace

int main(int argc, char* argv[])
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWND window = FindGameWindow();
    if (!window)
        return 1;
    if (argc > 3 && std::string_view(argv[1]) == "listen")
        return Listen(window, std::atoi(argv[2]), std::atoi(argv[3]));

    DWORD game = 0;
    GetWindowThreadProcessId(window, &game);
    Print("reader " + std::to_string(GetCurrentProcessId()) + " game " + std::to_string(game));
    ComPtr<IAccessible> client;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), AccessibleId,
                                          &client))
        || !client)
        return 2;
    ReportChildren(window, client.Get());
    ReportNavigation(client.Get());
    return 0;
}
