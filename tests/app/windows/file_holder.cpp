// Keeps the file named on its command line open, shared with readers alone, until it is ended:
// another program holding one of the game's files, as an editor or a virus scanner may. Prints
// "held" once it holds it; exits 1 if it cannot.
#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2)
        return 2;
    // Closed by Windows as the process ends, which is all this program waits for.
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    constexpr char Held[] = "held\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), Held, sizeof(Held) - 1, &written, nullptr);
    for (;;)
        Sleep(INFINITE);
}
