// Tells the game's window what Windows tells it when it is dragged to a monitor of another
// density, and reports what only the game's process can see of the outcome, and what it holds;
// run in the same Wine prefix while the game runs.
//
//   change FROM TO DX DY    WM_DPICHANGED for TO dots per inch, with the rectangle Windows
//                           suggests: the window's frame moved by DX DY, its client area
//                           scaled from FROM to TO in a frame of that density
//       suggested LEFT TOP WIDTH HEIGHT   the rectangle sent, on the screen
//       frame LEFT TOP WIDTH HEIGHT       where the window is once it has answered
//       client_at TO WIDTH HEIGHT         the client area that frame holds at TO dpi
//       held_while_changing HEIGHT WEIGHT CHARSET TEXT (or none TEXT)
//                                         each font a control held while the window changed
//   fonts                   font HEIGHT WEIGHT CHARSET TEXT, each child's font as it holds it
//   resources               gdi_objects COUNT, user_objects COUNT, counted_by HOW
//   redraw                  has the window and every control draw all of themselves anew, and
//                           returns once they have
//
// The first two are done in the game's process by density_hook.dll, from the probe's folder,
// a hook set on the game's thread for the one request. Exits 1 if the game's window is not
// there, 2 if it did not answer, 3 if the hook could not be set or the game's process not read.
#include "tests/win32/density_request.h"
#include "tests/win32/game_window.h"
#include "tests/win32/gui_resources.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

constexpr wchar_t AnswerClass[] = L"DensityProbeAnswer";
constexpr wchar_t HookFile[] = L"density_hook.dll";
constexpr UINT AnswerMilliseconds = 10000;

void Print(std::string_view line)
{
    const std::string text = std::string(line) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

std::string Place(const RECT& rect)
{
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
           + std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top);
}

// A message-only window that keeps what the hook answers.
LRESULT CALLBACK AnswerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        auto* answer = reinterpret_cast<std::wstring*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (copy->dwData != density::AnswerTag || !answer)
            return FALSE;
        answer->append(static_cast<const wchar_t*>(copy->lpData),
                       copy->cbData / sizeof(wchar_t));
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct HookDeleter {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using Hook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookDeleter>;

struct WindowDeleter {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using Window = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

// The hook's module, from the probe's own folder: the game's process loads it by that path.
Hook SetHook(DWORD thread)
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    path.resize(path.find_last_of(L'\\') + 1);
    const HMODULE module = LoadLibraryW((path + HookFile).c_str());
    if (!module)
        return nullptr;
    const auto procedure = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(module, density::HookName)));
    if (!procedure)
        return nullptr;
    return Hook(SetWindowsHookExW(WH_GETMESSAGE, procedure, module, thread));
}

// Posts the request for the hook; its answer, or nothing where none came in time.
int Ask(HWND game, density::Request request, std::wstring& answer)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW answerClass{};
    answerClass.cbSize = sizeof(answerClass);
    answerClass.lpfnWndProc = AnswerProcedure;
    answerClass.hInstance = instance;
    answerClass.lpszClassName = AnswerClass;
    RegisterClassExW(&answerClass);
    const Window answers(CreateWindowExW(0, AnswerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                         nullptr, instance, nullptr));
    if (!answers)
        return 3;
    SetWindowLongPtrW(answers.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answer));
    request.AnswerWindow = answers.get();

    const Hook hook = SetHook(GetWindowThreadProcessId(game, nullptr));
    if (!hook)
        return 3;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    density::Pack(request, wParam, lParam);
    if (!PostMessageW(game, RegisterWindowMessageW(density::RequestMessage), wParam, lParam))
        return 2;
    // The answer is sent to this thread, which takes it while it waits for messages.
    const ULONGLONG deadline = GetTickCount64() + AnswerMilliseconds;
    while (answer.empty()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return 2;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_ALLINPUT);
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    return 0;
}

void PrintLines(std::wstring_view lines)
{
    while (!lines.empty()) {
        const std::size_t end = lines.find(L'\n');
        Print(win32::ToUtf8(lines.substr(0, end)));
        lines.remove_prefix(end == std::wstring_view::npos ? lines.size() : end + 1);
    }
}

// The thickness of the frame the window's style has at a density: AdjustWindowRectExForDpi's
// growth of an empty client area, left and top negative.
RECT FrameEdges(HWND game, int dpi)
{
    RECT edges{};
    AdjustWindowRectExForDpi(&edges, static_cast<DWORD>(GetWindowLongPtrW(game, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(game, GWL_EXSTYLE)),
                             static_cast<UINT>(dpi));
    return edges;
}

// The client area a frame holds with the edges it has at a density. Wine draws every frame at
// the screen's one density, whatever the window is laid out for, so that the client area it
// reports for a window laid out for another is not the one Windows would give it there; the
// window's frame is Windows' own either way.
SIZE ClientIn(const RECT& frame, const RECT& edges)
{
    return {frame.right - frame.left - (edges.right - edges.left),
            frame.bottom - frame.top - (edges.bottom - edges.top)};
}

// As Windows suggests for a window aware of each monitor's density (with no
// WM_GETDPISCALEDSIZE of its own): its client area scaled, in the frame its style has at the
// new density.
RECT Suggested(HWND game, int from, int to, int dx, int dy)
{
    RECT frame{};
    GetWindowRect(game, &frame);
    const SIZE client = ClientIn(frame, FrameEdges(game, from));
    const RECT edges = FrameEdges(game, to);
    const LONG left = frame.left + dx;
    const LONG top = frame.top + dy;
    return {left, top, left + MulDiv(client.cx, to, from) + edges.right - edges.left,
            top + MulDiv(client.cy, to, from) + edges.bottom - edges.top};
}

int Change(HWND game, int from, int to, int dx, int dy)
{
    density::Request request{};
    request.What = density::Verb::ChangeDensity;
    request.Dpi = static_cast<std::uint16_t>(to);
    request.Suggested = Suggested(game, from, to, dx, dy);
    Print("suggested " + Place(request.Suggested));
    std::wstring answer;
    if (const int status = Ask(game, request, answer))
        return status;
    PrintLines(answer);
    RECT frame{};
    GetWindowRect(game, &frame);
    Print("frame " + Place(frame));
    const SIZE client = ClientIn(frame, FrameEdges(game, to));
    Print("client_at " + std::to_string(to) + " " + std::to_string(client.cx) + " "
          + std::to_string(client.cy));
    return 0;
}

int Fonts(HWND game)
{
    density::Request request{};
    request.What = density::Verb::ReportFonts;
    std::wstring answer;
    if (const int status = Ask(game, request, answer))
        return status;
    PrintLines(answer);
    return 0;
}

int Resources(HWND game)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(game, &processId);
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return 3;
    const std::optional<GuiResources> counted = CountGuiResources(process, processId);
    CloseHandle(process);
    if (!counted)
        return 3;
    Print("gdi_objects " + std::to_string(counted->GdiObjects));
    Print("user_objects " + std::to_string(counted->UserObjects));
    Print("counted_by " + counted->CountedBy);
    return 0;
}

// The window's own drawing after a change, side by side with this, shows what it left undrawn.
// The window's thread paints while this waits, as the system sends it the paint messages.
int Redraw(HWND game)
{
    return RedrawWindow(game, nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW)
               ? 0
               : 2;
}

int Usage()
{
    Print("usage: density_probe change FROM TO DX DY | fonts | resources | redraw");
    return 64;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Aware of each monitor's density, as the game is: Windows then reports the game's own
    // pixels, not ones scaled for a program that knows of none.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc < 2)
        return Usage();
    const std::string_view verb = argv[1];
    const HWND game = FindGameWindow();
    if (!game)
        return 1;
    if (verb == "change" && argc == 6)
        return Change(game, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]));
    if (verb == "fonts" && argc == 2)
        return Fonts(game);
    if (verb == "resources" && argc == 2)
        return Resources(game);
    if (verb == "redraw" && argc == 2)
        return Redraw(game);
    return Usage();
}
