#include "win32/client_accessible.h"

#include "form/colour_names.h"
#include "win32/wide_text.h"

#include <oleacc.h>
#include <wrl/client.h>

#include <string_view>
#include <utility>

namespace win32 {

namespace {

// MinGW-w64's liboleacc.a defines IID_IAccessible as a code symbol, the import thunk; wherever
// it is linked before libuuid, the identifier reads as the thunk's bytes (ff 25 1a ea, Data1
// ea1a25ff) and every QueryInterface for it fails with E_NOINTERFACE. The compiler's constant
// from oleacc.h's declaration is never linked, whatever the libraries' order.
const IID& AccessibleId = __uuidof(IAccessible);

VARIANT Int(LONG value)
{
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

}  // namespace

// The client area's object. The window's own properties and the label and buttons, child
// windows all, are Windows' standard client object's; the lamps come first among the children,
// as simple elements numbered 1 and 2, and the child windows follow, numbered on from there.
class ClientObject final : public IAccessible {
public:
    ClientObject(HWND window, std::span<const ShownLamp> lamps,
                 Microsoft::WRL::ComPtr<IAccessible> standard, const AccessibilityLibrary& library)
        : window_(window), lamps_(lamps), standard_(std::move(standard)), library_(&library)
    {
    }

    // The window is going: what the screen reader still holds answers that it has gone.
    void Disconnect()
    {
        window_ = nullptr;
        lamps_ = {};
        standard_.Reset();
        library_ = nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == AccessibleId) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            Disconnect();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call IAccessible's methods directly, never by name; no type
    // information is offered for scripts to call them so.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                     EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return standard_ ? standard_->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!window_)
            return CO_E_OBJNOTCONNECTED;
        *count = static_cast<LONG>(lamps_.size()) + static_cast<LONG>(ChildWindowCount());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        *object = nullptr;
        const Target target = TargetOf(child);
        switch (target.Kind) {
        case Target::Lamp:
            return S_FALSE;  // a simple element: its parent answers for it
        case Target::Window:
            // The child window's own object, as Windows' client object gives it.
            return library_->ObjectFromWindow(ChildWindow(target.Index),
                                              static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                              reinterpret_cast<void**>(object));
        case Target::Self:
            return E_INVALIDARG;
        default:
            return target.Failure();
        }
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return ForLamps(child, &IAccessible::get_accName, name, [this](const ShownLamp& lamp) {
            return ToBstr(lamp.Design->AccessibleName);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return ForOthers(child, &IAccessible::get_accValue, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return ForLamps(child, &IAccessible::get_accDescription, description,
                        [this](const ShownLamp& lamp) {
                            return ToBstr(form::DescribeFill(lamp.Fill));
                        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return ForLamps(child, &IAccessible::get_accRole, role,
                        [](const ShownLamp&) { return Int(ROLE_SYSTEM_GRAPHIC); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        // Seen, never focused or changed by the user.
        return ForLamps(child, &IAccessible::get_accState, state,
                        [](const ShownLamp&) { return Int(STATE_SYSTEM_READONLY); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return ForOthers(child, &IAccessible::get_accHelp, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        const Target target = TargetOf(child);
        if (target.Kind == Target::Lamp)
            return DISP_E_MEMBERNOTFOUND;
        if (target.Kind == Target::Invalid)
            return target.Failure();
        return standard_->get_accHelpTopic(file, target.ForStandard(), topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return ForOthers(child, &IAccessible::get_accKeyboardShortcut, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!standard_)
            return CO_E_OBJNOTCONNECTED;
        const HRESULT result = standard_->get_accFocus(focus);
        Renumber(*focus);
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!standard_)
            return CO_E_OBJNOTCONNECTED;
        const HRESULT result = standard_->get_accSelection(selection);
        Renumber(*selection);
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return ForOthers(child, &IAccessible::get_accDefaultAction, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        const Target target = TargetOf(child);
        if (target.Kind == Target::Lamp)
            return DISP_E_MEMBERNOTFOUND;
        if (target.Kind == Target::Invalid)
            return target.Failure();
        return standard_->accSelect(flags, target.ForStandard());
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override
    {
        const Target target = TargetOf(child);
        if (target.Kind == Target::Invalid)
            return target.Failure();
        if (target.Kind != Target::Lamp)
            return standard_->accLocation(left, top, width, height, target.ForStandard());
        const RECT& place = LampAt(target).Place;
        POINT corner{place.left, place.top};
        ClientToScreen(window_, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        end->vt = VT_EMPTY;
        const Target target = TargetOf(start);
        if (target.Kind == Target::Invalid)
            return target.Failure();
        LONG count = 0;
        get_accChildCount(&count);
        // Among the children, in the order they are numbered; the window's own neighbours and
        // the directions on the screen are Windows' to tell.
        LONG next = 0;
        if (target.Kind == Target::Self && direction == NAVDIR_FIRSTCHILD)
            next = 1;
        else if (target.Kind == Target::Self && direction == NAVDIR_LASTCHILD)
            next = count;
        else if (target.Kind != Target::Self && direction == NAVDIR_NEXT)
            next = start.lVal + 1;
        else if (target.Kind != Target::Self && direction == NAVDIR_PREVIOUS)
            next = start.lVal - 1;
        else if (target.Kind == Target::Lamp)
            return DISP_E_MEMBERNOTFOUND;
        else {
            const HRESULT result = standard_->accNavigate(direction, target.ForStandard(), end);
            Renumber(*end);
            return result;
        }
        if (next < 1 || next > count)
            return S_FALSE;
        IDispatch* object = nullptr;
        if (get_accChild(Int(next), &object) == S_OK && object) {
            end->vt = VT_DISPATCH;
            end->pdispVal = object;
        } else {
            *end = Int(next);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override
    {
        if (!window_)
            return CO_E_OBJNOTCONNECTED;
        POINT point{x, y};
        ScreenToClient(window_, &point);
        for (std::size_t index = 0; index < lamps_.size(); ++index) {
            if (PtInRect(&lamps_[index].Place, point)) {
                *found = Int(static_cast<LONG>(index) + 1);
                return S_OK;
            }
        }
        const HRESULT result = standard_->accHitTest(x, y, found);
        Renumber(*found);
        return result;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const Target target = TargetOf(child);
        if (target.Kind == Target::Lamp)
            return DISP_E_MEMBERNOTFOUND;
        if (target.Kind == Target::Invalid)
            return target.Failure();
        return standard_->accDoDefaultAction(target.ForStandard());
    }
    // Settable by no one, as MSAA has long had them.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // What a child id stands for.
    struct Target {
        enum { Invalid, Self, Lamp, Window } Kind;
        std::size_t Index;   // the lamp's, or the child window's from 0
        HRESULT Error;       // why it is Invalid

        HRESULT Failure() const { return Error; }
        // The id Windows' own object knows the child window by: its own numbering from 1.
        VARIANT ForStandard() const
        {
            return Int(Kind == Window ? static_cast<LONG>(Index) + 1 : CHILDID_SELF);
        }
    };

    Target TargetOf(const VARIANT& child) const
    {
        if (!window_)
            return {Target::Invalid, 0, CO_E_OBJNOTCONNECTED};
        if (child.vt != VT_I4)
            return {Target::Invalid, 0, E_INVALIDARG};
        const LONG id = child.lVal;
        const LONG lamps = static_cast<LONG>(lamps_.size());
        if (id == CHILDID_SELF)
            return {Target::Self, 0, S_OK};
        if (id >= 1 && id <= lamps)
            return {Target::Lamp, static_cast<std::size_t>(id - 1), S_OK};
        if (id > lamps && id <= lamps + static_cast<LONG>(ChildWindowCount()))
            return {Target::Window, static_cast<std::size_t>(id - lamps - 1), S_OK};
        return {Target::Invalid, 0, E_INVALIDARG};
    }

    const ShownLamp& LampAt(const Target& target) const { return lamps_[target.Index]; }

    BSTR ToBstr(std::string_view utf8) const
    {
        const std::wstring wide = ToWide(utf8);
        return library_->AllocateString(wide.data(), static_cast<UINT>(wide.size()));
    }

    // Windows' own object answers for the window and its child windows.
    template <typename Result>
    using Property = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, Result*);

    template <typename Result>
    HRESULT Delegate(const Target& target, Property<Result> property, Result* result) const
    {
        if (target.Kind == Target::Invalid)
            return target.Failure();
        return (standard_.Get()->*property)(target.ForStandard(), result);
    }

    // A property each lamp answers with LampAnswer(lamp), and Windows' object for the rest.
    template <typename Result, typename LampAnswer>
    HRESULT ForLamps(const VARIANT& child, Property<Result> property, Result* result,
                     LampAnswer answer) const
    {
        const Target target = TargetOf(child);
        if (target.Kind != Target::Lamp)
            return Delegate(target, property, result);
        *result = answer(LampAt(target));
        return S_OK;
    }

    // A property the lamps have none of.
    template <typename Result>
    HRESULT ForOthers(const VARIANT& child, Property<Result> property, Result* result) const
    {
        const Target target = TargetOf(child);
        if (target.Kind == Target::Lamp) {
            *result = nullptr;
            return DISP_E_MEMBERNOTFOUND;
        }
        return Delegate(target, property, result);
    }

    // Windows' own object numbers the child windows from 1; here they follow the lamps.
    void Renumber(VARIANT& child) const
    {
        if (child.vt == VT_I4 && child.lVal > CHILDID_SELF)
            child.lVal += static_cast<LONG>(lamps_.size());
    }

    std::size_t ChildWindowCount() const
    {
        std::size_t count = 0;
        for (HWND control = GetWindow(window_, GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT))
            ++count;
        return count;
    }

    HWND ChildWindow(std::size_t index) const
    {
        HWND control = GetWindow(window_, GW_CHILD);
        for (; control && index > 0; --index)
            control = GetWindow(control, GW_HWNDNEXT);
        return control;
    }

    LONG references_ = 1;
    HWND window_;
    std::span<const ShownLamp> lamps_;
    Microsoft::WRL::ComPtr<IAccessible> standard_;
    const AccessibilityLibrary* library_;
};

ClientAccessible::ClientAccessible(std::span<const ShownLamp> lamps) : lamps_(lamps)
{
    // The opening colours are the window's first look, not a change.
    for (const ShownLamp& lamp : lamps_)
        told_.push_back(lamp.Fill);
}

ClientAccessible::~ClientAccessible()
{
    if (object_) {
        object_->Disconnect();
        // Screen readers in other processes let go of it now, not when they next ask.
        library_->DisconnectObject(object_.Get(), 0);
        object_.Reset();
    }
    if (comStarted_)
        library_->EndCom();
}

LRESULT ClientAccessible::Answer(HWND window, WPARAM flags, LPARAM objectId)
{
    if (static_cast<LONG>(objectId) != OBJID_CLIENT)
        return 0;
    if (!library_ && !(library_ = AccessibilityLibrary::Load()))
        return 0;
    if (!object_) {
        // The object is handed out through COM, in the window's own thread.
        if (!comStarted_) {
            if (FAILED(library_->StartCom(nullptr, COINIT_APARTMENTTHREADED)))
                return 0;
            comStarted_ = true;
        }
        Microsoft::WRL::ComPtr<IAccessible> standard;
        if (FAILED(library_->CreateStandardObject(window, OBJID_CLIENT, AccessibleId, &standard)))
            return 0;
        object_.Attach(new ClientObject(window, lamps_, std::move(standard), *library_));
    }
    return library_->ResultFromObject(AccessibleId, flags, object_.Get());
}

void ClientAccessible::AnnounceChanges(HWND window)
{
    // After the paint, not when the command orders the colour: a screen reader's hook may run
    // in this thread, inside NotifyWinEvent, and neither the clock's tick nor the red waits
    // for it. The lamp's colour is its description, as the Qt window has it; its child id is
    // its number.
    for (std::size_t index = 0; index < lamps_.size(); ++index) {
        if (lamps_[index].Fill == told_[index])
            continue;
        told_[index] = lamps_[index].Fill;
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT,
                       static_cast<LONG>(index) + 1);
    }
}

}  // namespace win32
