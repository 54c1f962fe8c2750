// SPDX-License-Identifier: MIT
// The application window on Windows (platform/appwindow.h): a window of its
// own class, with the program's icon and its file's name as the title, shown
// at no size, owner of the program's forms and boxes.
#include "platform/appwindow.h"

#include "platform/modal.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <utility>

namespace {

constexpr wchar_t ClassName[] = L"TintboxApplication";
// Posted to itself when it is activated: the activation goes on to a form
// once the system has finished activating the application window.
constexpr UINT WM_FORWARD_ACTIVATION = WM_APP + 1;

// The program's file name without folder and extension ("tintbox").
std::wstring ProgramName()
{
    wchar_t Path[MAX_PATH] = {};
    const DWORD Length = GetModuleFileNameW(nullptr, Path, MAX_PATH);
    std::wstring Name(Path, Length);
    if (const auto Slash = Name.find_last_of(L"\\/"); Slash != std::wstring::npos)
        Name.erase(0, Slash + 1);
    if (const auto Dot = Name.find_last_of(L'.'); Dot != std::wstring::npos && Dot > 0)
        Name.erase(Dot);
    return Name;
}

// The first icon of the program's resources, the one Explorer shows for the
// file, in the large and the small size; none for a file without one (a
// test program).
struct TIcons {
    HICON Large = nullptr;
    HICON Small = nullptr;
};

BOOL CALLBACK TakeFirstIcon(HMODULE Module, LPCWSTR, LPWSTR Name, LONG_PTR Data)
{
    auto* Icons = reinterpret_cast<TIcons*>(Data);
    Icons->Large = static_cast<HICON>(LoadImageW(
        Module, Name, IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    Icons->Small = static_cast<HICON>(LoadImageW(Module, Name, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    return FALSE;
}

TIcons ProgramIcons()
{
    TIcons Icons;
    EnumResourceNamesW(
        GetModuleHandleW(nullptr), RT_GROUP_ICON, TakeFirstIcon, reinterpret_cast<LONG_PTR>(&Icons));
    return Icons;
}

struct TFormSearch {
    HWND Application;
    HWND Found = nullptr;
};

// The topmost of the program's windows that takes commands: shown, enabled
// and with a caption (a form, a box, the Windows colour dialog; not a menu
// or a tool tip). EnumWindows walks the windows from the top.
BOOL CALLBACK FindCommandWindow(HWND Window, LPARAM Data)
{
    auto* Search = reinterpret_cast<TFormSearch*>(Data);
    if (Window == Search->Application || GetWindowThreadProcessId(Window, nullptr) != GetCurrentThreadId())
        return TRUE;
    const LONG_PTR Style = GetWindowLongPtrW(Window, GWL_STYLE);
    if (IsWindowVisible(Window) && IsWindowEnabled(Window) && (Style & WS_CAPTION) == WS_CAPTION) {
        Search->Found = Window;
        return FALSE;
    }
    return TRUE;
}

LRESULT CALLBACK ApplicationWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_ACTIVATE:
        if (LOWORD(WParam) != WA_INACTIVE)
            PostMessageW(Window, WM_FORWARD_ACTIVATION, 0, 0);
        return 0;
    case WM_SETFOCUS:
        PostMessageW(Window, WM_FORWARD_ACTIVATION, 0, 0);
        return 0;
    case WM_FORWARD_ACTIVATION:
        if (GetActiveWindow() == Window && !IsIconic(Window)) {
            TFormSearch Search { Window };
            EnumWindows(FindCommandWindow, reinterpret_cast<LPARAM>(&Search));
            if (Search.Found)
                SetActiveWindow(Search.Found);
        }
        return 0;
    case WM_CLOSE:
        // Never DefWindowProc's: it would destroy the window. The command
        // runs from the event loop, where a Qt handler may run.
        if (const auto* Close
            = reinterpret_cast<const TApplicationWindow::TCommand*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
            Close && *Close)
            QMetaObject::invokeMethod(qApp, *Close, Qt::QueuedConnection);
        return 0;
    default:
        // SC_MINIMIZE and SC_RESTORE are the system's: the windows it owns
        // are hidden with it and shown again with it.
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
}

class TWin32ApplicationWindow final : public TApplicationWindow, public QAbstractNativeEventFilter {
public:
    explicit TWin32ApplicationWindow(TCommand Close)
        : FClose(std::move(Close))
    {
        const HINSTANCE Instance = GetModuleHandleW(nullptr);
        FIcons = ProgramIcons();
        WNDCLASSEXW Class {};
        Class.cbSize = sizeof Class;
        Class.lpfnWndProc = ApplicationWindowProc;
        Class.hInstance = Instance;
        Class.hIcon = FIcons.Large;
        Class.hIconSm = FIcons.Small;
        Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        Class.lpszClassName = ClassName;
        RegisterClassExW(&Class);
        // At the middle of the primary screen, of no size: the window is
        // shown (it has the entry) and nothing of it is seen.
        const int X = GetSystemMetrics(SM_CXSCREEN) / 2;
        const int Y = GetSystemMetrics(SM_CYSCREEN) / 2;
        FHandle = CreateWindowExW(0, ClassName, ProgramName().c_str(),
            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, X, Y, 0, 0, nullptr,
            nullptr, Instance, nullptr);
        if (!FHandle)
            return;
        // The window procedure's way to the Close command.
        SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&FClose));
        // The window's own icons too, which other programs (the task bar,
        // Alt+Tab) ask it for; its class's are not read across processes
        // everywhere (Wine's).
        SendMessageW(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcons.Large));
        SendMessageW(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FIcons.Small));
        SetWindowPos(FHandle, nullptr, X, Y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(FHandle, SW_SHOWNOACTIVATE);
        SetModalBlockedWindow(
            [Handle = FHandle](bool Enable) { return EnableWindow(Handle, Enable) == FALSE; });
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~TWin32ApplicationWindow() override
    {
        if (FHandle) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
            SetModalBlockedWindow(nullptr);
            // Windows destroys a window's owned windows with it: Qt's, which
            // Qt destroys itself, are given up first.
            EnumThreadWindows(GetCurrentThreadId(), GiveUp, reinterpret_cast<LPARAM>(FHandle));
            DestroyWindow(FHandle);
        }
        UnregisterClassW(ClassName, GetModuleHandleW(nullptr));
        if (FIcons.Large)
            DestroyIcon(FIcons.Large);
        if (FIcons.Small)
            DestroyIcon(FIcons.Small);
    }

    TWin32ApplicationWindow(const TWin32ApplicationWindow&) = delete;
    TWin32ApplicationWindow& operator=(const TWin32ApplicationWindow&) = delete;

    // Each time one of Qt's top-level windows is about to be shown, its
    // owner is set by the rule: Qt's windows platform gives a window the
    // owner of its transient parent (none for the program's windows) as it
    // shows it, just before Windows sends this; the task bar and the
    // stacking see the window only once it is shown.
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override
    {
        if (Type != "windows_generic_MSG")
            return false;
        const MSG* Msg = static_cast<const MSG*>(Message);
        if (Msg->message != WM_SHOWWINDOW || !Msg->wParam || Msg->hwnd == FHandle)
            return false;
        for (QWindow* Window : QGuiApplication::topLevelWindows()) {
            if (Window->handle() && reinterpret_cast<HWND>(Window->winId()) == Msg->hwnd) {
                if (OwnerOnWindows(Window->type()) == TWindowOwner::ApplicationWindow
                    && GetWindow(Msg->hwnd, GW_OWNER) != FHandle)
                    SetWindowLongPtrW(Msg->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(FHandle));
                break;
            }
        }
        return false;
    }

private:
    static BOOL CALLBACK GiveUp(HWND Window, LPARAM Owner)
    {
        if (GetWindow(Window, GW_OWNER) == reinterpret_cast<HWND>(Owner))
            SetWindowLongPtrW(Window, GWLP_HWNDPARENT, 0);
        return TRUE;
    }

    TCommand FClose;
    HWND FHandle = nullptr;
    TIcons FIcons;
};

} // namespace

void LeaveTopmost(QWindow* Window)
{
    if (QGuiApplication::platformName() != u"windows")
        return;
    const HWND Handle = reinterpret_cast<HWND>(Window->winId());
    const HWND Owner = GetWindow(Handle, GW_OWNER);
    if (Owner)
        SetWindowLongPtrW(Handle, GWLP_HWNDPARENT, 0);
    SetWindowPos(Handle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Owner)
        SetWindowLongPtrW(Handle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Owner));
}

std::unique_ptr<TApplicationWindow> TApplicationWindow::Make(TCommand Close)
{
    if (QGuiApplication::platformName() != u"windows")
        return nullptr;
    return std::make_unique<TWin32ApplicationWindow>(std::move(Close));
}
