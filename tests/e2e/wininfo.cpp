// SPDX-License-Identifier: MIT
// wininfo: what the Win32 API says of the windows on the screen, for the
// scenario's launch under Wine (launch_wine.py), which reads the program's
// windows as Windows has them: their class, owner, styles and icon, a
// dialog's controls, and the colour of a point of the screen. One fact a line, a name
// and its value; exit status 1 when the window or control is not there.
//
//   wininfo window TITLE      the shown top-level window titled TITLE:
//                               class NAME
//                               owner TITLE | none
//                               enabled yes | no
//                               style WS_... (the bits set, by name)
//                               exstyle WS_EX_... (the bits of note set)
//                               icon yes | no (an icon of its own or of its
//                                 class that its caption shows: a tool
//                                 window's caption shows none)
//                               frame X Y W H (the window with its frame)
//                               client X Y W H (the client area)
//                               work X Y W H (its monitor's work area)
//   wininfo control TITLE ID  control ID of that window:
//                               text TEXT
//                               enabled yes | no
//                               rect X Y W H
//   wininfo texts TITLE ID... the texts of those controls on one line,
//                             separated by blanks
//   wininfo pixel X Y         the colour of the screen there: R G B
//   wininfo windows           every shown top-level window, one a line:
//                               class "title" owned by "title"
//   wininfo entries TITLE     the windows of the process of window TITLE
//                             that the shell gives a task-bar (and Alt+Tab)
//                             entry: shown, and unowned and no tool window,
//                             or WS_EX_APPWINDOW; one a line: class "title"
//   wininfo topmost TITLE     the shown windows of that process that are
//                             WS_EX_TOPMOST, one a line: class "title"
//   wininfo above TOP BOTTOM  exit status 0 when the shown window TOP lies
//                             above BOTTOM in the Z order (EnumWindows
//                             walks it from the top), else 1
//   wininfo caption TITLE     its title against its caption's room, in the
//                             caption's font (the small one of a tool
//                             window): title PX, room PX (the client's
//                             width less the close box and the margins
//                             the caption keeps)
//   wininfo foreground        the title of the foreground window
//   wininfo command TITLE close|minimize|restore|activate
//                             sends WM_SYSCOMMAND SC_CLOSE, SC_MINIMIZE or
//                             SC_RESTORE to that window, or makes it the
//                             foreground window
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

std::wstring Utf16(const char* Text)
{
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text, -1, nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Length > 0 ? Length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text, -1, Wide.data(), Length);
    Wide.resize(std::wcslen(Wide.c_str()));
    return Wide;
}

std::string Utf8(const std::wstring& Text)
{
    const int Length = WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string Narrow(static_cast<std::size_t>(Length > 0 ? Length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), -1, Narrow.data(), Length, nullptr, nullptr);
    Narrow.resize(std::strlen(Narrow.c_str()));
    return Narrow;
}

// The window's text; for a control of another process, as that control
// has it now (WM_GETTEXT, which the system carries across processes).
std::wstring TextOf(HWND Window)
{
    wchar_t Text[512] = {};
    SendMessageTimeoutW(
        Window, WM_GETTEXT, std::size(Text), reinterpret_cast<LPARAM>(Text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return Text;
}

std::string ClassOf(HWND Window)
{
    wchar_t Name[256] = {};
    GetClassNameW(Window, Name, static_cast<int>(std::size(Name)));
    return Utf8(Name);
}

struct Search {
    std::wstring Title;
    HWND Found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND Window, LPARAM Data)
{
    auto* S = reinterpret_cast<Search*>(Data);
    if (IsWindowVisible(Window) && TextOf(Window) == S->Title) {
        S->Found = Window;
        return FALSE;
    }
    return TRUE;
}

HWND ShownWindow(const char* Title)
{
    Search S { Utf16(Title) };
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&S));
    if (!S.Found)
        std::fprintf(stderr, "wininfo: no shown window \"%s\"\n", Title);
    return S.Found;
}

void PrintRect(const char* Name, const RECT& R)
{
    std::printf("%s %ld %ld %ld %ld\n", Name, R.left, R.top, R.right - R.left, R.bottom - R.top);
}

struct Bit {
    LONG_PTR Value;
    const char* Name;
};

void PrintBits(const char* Name, LONG_PTR Bits, std::initializer_list<Bit> Known)
{
    std::printf("%s", Name);
    for (const Bit& B : Known)
        if ((Bits & B.Value) == B.Value)
            std::printf(" %s", B.Name);
    std::printf("\n");
}

bool HasIcon(HWND Window)
{
    if (GetWindowLongPtrW(Window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)
        return false;
    for (const WPARAM Which : { WPARAM(ICON_SMALL), WPARAM(ICON_BIG), WPARAM(ICON_SMALL2) }) {
        DWORD_PTR Icon = 0;
        SendMessageTimeoutW(Window, WM_GETICON, Which, 0, SMTO_ABORTIFHUNG, 2000, &Icon);
        if (Icon)
            return true;
    }
    return GetClassLongPtrW(Window, GCLP_HICON) || GetClassLongPtrW(Window, GCLP_HICONSM);
}

int Window(const char* Title)
{
    const HWND Found = ShownWindow(Title);
    if (!Found)
        return 1;
    std::printf("class %s\n", ClassOf(Found).c_str());
    const HWND Owner = GetWindow(Found, GW_OWNER);
    std::printf("owner %s\n", Owner ? Utf8(TextOf(Owner)).c_str() : "none");
    std::printf("enabled %s\n", IsWindowEnabled(Found) ? "yes" : "no");
    PrintBits("style", GetWindowLongPtrW(Found, GWL_STYLE),
        { { WS_POPUP, "WS_POPUP" }, { WS_CAPTION, "WS_CAPTION" }, { WS_BORDER, "WS_BORDER" },
            { WS_DLGFRAME, "WS_DLGFRAME" }, { WS_SYSMENU, "WS_SYSMENU" }, { WS_THICKFRAME, "WS_THICKFRAME" },
            { WS_MINIMIZEBOX, "WS_MINIMIZEBOX" }, { WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX" },
            { WS_DISABLED, "WS_DISABLED" } });
    PrintBits("exstyle", GetWindowLongPtrW(Found, GWL_EXSTYLE),
        { { WS_EX_DLGMODALFRAME, "WS_EX_DLGMODALFRAME" }, { WS_EX_TOPMOST, "WS_EX_TOPMOST" },
            { WS_EX_TOOLWINDOW, "WS_EX_TOOLWINDOW" }, { WS_EX_APPWINDOW, "WS_EX_APPWINDOW" },
            { WS_EX_CONTEXTHELP, "WS_EX_CONTEXTHELP" } });
    std::printf("icon %s\n", HasIcon(Found) ? "yes" : "no");
    RECT Frame {};
    GetWindowRect(Found, &Frame);
    PrintRect("frame", Frame);
    RECT Client {};
    GetClientRect(Found, &Client);
    MapWindowPoints(Found, nullptr, reinterpret_cast<POINT*>(&Client), 2);
    PrintRect("client", Client);
    MONITORINFO Monitor {};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Found, MONITOR_DEFAULTTOPRIMARY), &Monitor);
    PrintRect("work", Monitor.rcWork);
    return 0;
}

int Control(const char* Title, const char* Id)
{
    const HWND Found = ShownWindow(Title);
    if (!Found)
        return 1;
    const HWND Item = GetDlgItem(Found, std::atoi(Id));
    if (!Item) {
        std::fprintf(stderr, "wininfo: \"%s\" has no control %s\n", Title, Id);
        return 1;
    }
    std::printf("text %s\n", Utf8(TextOf(Item)).c_str());
    std::printf("enabled %s\n", IsWindowEnabled(Item) ? "yes" : "no");
    RECT R {};
    GetWindowRect(Item, &R);
    PrintRect("rect", R);
    return 0;
}

int Texts(const char* Title, int Count, char** Ids)
{
    const HWND Found = ShownWindow(Title);
    if (!Found)
        return 1;
    for (int I = 0; I < Count; ++I) {
        const HWND Item = GetDlgItem(Found, std::atoi(Ids[I]));
        std::printf("%s%s", I ? " " : "", Item ? Utf8(TextOf(Item)).c_str() : "");
    }
    std::printf("\n");
    return 0;
}

int Pixel(const char* X, const char* Y)
{
    const HDC Screen = GetDC(nullptr);
    const COLORREF Colour = GetPixel(Screen, std::atoi(X), std::atoi(Y));
    ReleaseDC(nullptr, Screen);
    if (Colour == CLR_INVALID) {
        std::fprintf(stderr, "wininfo: no pixel at %s,%s\n", X, Y);
        return 1;
    }
    std::printf("%u %u %u\n", GetRValue(Colour), GetGValue(Colour), GetBValue(Colour));
    return 0;
}

BOOL CALLBACK ListWindow(HWND Window, LPARAM)
{
    if (IsWindowVisible(Window)) {
        const HWND Owner = GetWindow(Window, GW_OWNER);
        std::printf("%s \"%s\" owned by \"%s\"\n", ClassOf(Window).c_str(), Utf8(TextOf(Window)).c_str(),
            Owner ? Utf8(TextOf(Owner)).c_str() : "");
    }
    return TRUE;
}

bool SameProcess(HWND A, HWND B)
{
    DWORD PA = 0;
    DWORD PB = 0;
    GetWindowThreadProcessId(A, &PA);
    GetWindowThreadProcessId(B, &PB);
    return PA == PB;
}

// Calls Each for every shown top-level window of the process of Title's
// window, from the top of the Z order.
template <class F> int ForEachOfProcess(const char* Title, F Each)
{
    const HWND Found = ShownWindow(Title);
    if (!Found)
        return 1;
    struct Walk {
        HWND Of;
        F* Each;
    } W { Found, &Each };
    EnumWindows(
        [](HWND Window, LPARAM Data) -> BOOL {
            auto* Walking = reinterpret_cast<Walk*>(Data);
            if (IsWindowVisible(Window) && SameProcess(Window, Walking->Of))
                (*Walking->Each)(Window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&W));
    return 0;
}

void PrintWindow(HWND Window)
{
    std::printf("%s \"%s\"\n", ClassOf(Window).c_str(), Utf8(TextOf(Window)).c_str());
}

int Entries(const char* Title)
{
    return ForEachOfProcess(Title, [](HWND Window) {
        const LONG_PTR ExStyle = GetWindowLongPtrW(Window, GWL_EXSTYLE);
        if ((!GetWindow(Window, GW_OWNER) && !(ExStyle & WS_EX_TOOLWINDOW)) || (ExStyle & WS_EX_APPWINDOW))
            PrintWindow(Window);
    });
}

int Topmost(const char* Title)
{
    return ForEachOfProcess(Title, [](HWND Window) {
        if (GetWindowLongPtrW(Window, GWL_EXSTYLE) & WS_EX_TOPMOST)
            PrintWindow(Window);
    });
}

int Above(const char* Top, const char* Bottom)
{
    const HWND Upper = ShownWindow(Top);
    const HWND Lower = ShownWindow(Bottom);
    if (!Upper || !Lower)
        return 2;
    for (HWND Window = GetWindow(Lower, GW_HWNDPREV); Window; Window = GetWindow(Window, GW_HWNDPREV))
        if (Window == Upper)
            return 0;
    std::fprintf(stderr, "wininfo: \"%s\" is not above \"%s\"\n", Top, Bottom);
    return 1;
}

int Caption(const char* Title)
{
    const HWND Found = ShownWindow(Title);
    if (!Found)
        return 1;
    const bool Tool = GetWindowLongPtrW(Found, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
    NONCLIENTMETRICSW Metrics {};
    Metrics.cbSize = sizeof Metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0);
    const HFONT Font = CreateFontIndirectW(Tool ? &Metrics.lfSmCaptionFont : &Metrics.lfCaptionFont);
    const HDC Screen = GetDC(nullptr);
    const HGDIOBJ Old = SelectObject(Screen, Font);
    const std::wstring Text = TextOf(Found);
    SIZE Extent {};
    GetTextExtentPoint32W(Screen, Text.c_str(), static_cast<int>(Text.size()), &Extent);
    SelectObject(Screen, Old);
    ReleaseDC(nullptr, Screen);
    DeleteObject(Font);
    RECT Client {};
    GetClientRect(Found, &Client);
    // The caption's buttons are as wide as its height; the title keeps a
    // margin of 2 pixels from the frame and from the buttons.
    const int Button = Tool ? Metrics.iSmCaptionWidth : Metrics.iCaptionWidth;
    std::printf("title %ld\n", Extent.cx);
    std::printf("room %ld\n", Client.right - Client.left - Button - 4);
    return 0;
}

int Foreground()
{
    const HWND Window = GetForegroundWindow();
    std::printf("%s\n", Window ? Utf8(TextOf(Window)).c_str() : "");
    return 0;
}

int SystemCommand(const char* Title, const std::string& What)
{
    const HWND Found = ShownWindow(Title);
    if (!Found)
        return 1;
    if (What == "activate")
        return SetForegroundWindow(Found) ? 0 : 1;
    const WPARAM Command = What == "close" ? SC_CLOSE : What == "minimize" ? SC_MINIMIZE : SC_RESTORE;
    return PostMessageW(Found, WM_SYSCOMMAND, Command, 0) ? 0 : 1;
}

} // namespace

int main(int Argc, char** Argv)
{
    const std::string Command = Argc > 1 ? Argv[1] : "";
    if (Command == "window" && Argc == 3)
        return Window(Argv[2]);
    if (Command == "control" && Argc == 4)
        return Control(Argv[2], Argv[3]);
    if (Command == "texts" && Argc >= 4)
        return Texts(Argv[2], Argc - 3, Argv + 3);
    if (Command == "pixel" && Argc == 4)
        return Pixel(Argv[2], Argv[3]);
    if (Command == "windows" && Argc == 2)
        return EnumWindows(ListWindow, 0) ? 0 : 1;
    if (Command == "entries" && Argc == 3)
        return Entries(Argv[2]);
    if (Command == "topmost" && Argc == 3)
        return Topmost(Argv[2]);
    if (Command == "above" && Argc == 4)
        return Above(Argv[2], Argv[3]);
    if (Command == "caption" && Argc == 3)
        return Caption(Argv[2]);
    if (Command == "foreground" && Argc == 2)
        return Foreground();
    if (Command == "command" && Argc == 4)
        return SystemCommand(Argv[2], Argv[3]);
    std::fprintf(stderr,
        "usage: wininfo window TITLE | control TITLE ID | texts TITLE ID... | pixel X Y | windows | entries "
        "TITLE"
        " | topmost TITLE | above TOP BOTTOM | caption TITLE | foreground | command TITLE ACTION\n");
    return 2;
}
