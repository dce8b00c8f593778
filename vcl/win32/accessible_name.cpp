/*
 * Makes a control answer accessibility requests with a name of the program's choosing.
 * NameForScreenReaders hangs a Named record on the control's user data and puts AnswerWithName in
 * front of its window procedure. When WM_GETOBJECT asks for the client object, AnswerWithName
 * wraps the system's standard object in a Renamed, which answers the name itself and forwards the
 * other accessibility questions. All other messages go on to the earlier procedure, and the record
 * lives until WM_NCDESTROY. ComApartment keeps COM joined on the thread meanwhile.
 */
#include "vcl/win32/accessible_name.h"

#include <oleacc.h>

namespace vcl::win32 {

namespace {

// MinGW's oleacc import library takes IID_IAccessible for a function; the header's identifier
// is the real one.
const IID& kAccessible = __uuidof(IAccessible);

// The system's description of the control, with only its own name answered differently.
class Renamed final : public IAccessible {
 public:
  // Takes over the caller's reference to standard without adding one; the destructor gives it
  // back. The name is copied, so this object can outlive the control's Named record while a client
  // still holds it.
  Renamed(IAccessible* standard, const std::wstring& name) : standard_(standard), name_(name) {}
  Renamed(const Renamed&) = delete;
  Renamed& operator=(const Renamed&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) return E_POINTER;
    // IAccessible derives from IDispatch, and that from IUnknown, so one pointer serves all three
    // ids. Other interfaces are refused rather than asked of standard_, whose pointer would lead
    // the client past the renaming.
    if (id == IID_IUnknown || id == IID_IDispatch || id == kAccessible) {
      *out = static_cast<IAccessible*>(this);
      // The pointer handed out carries its own reference, which the client releases.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The count is interlocked because in a multithreaded apartment COM may call from more than one
  // thread.
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because the object may be gone by the time it is returned.
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    // Only the control itself is renamed, which is VT_I4 with CHILDID_SELF. A child element's name
    // still comes from the system.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return standard_->get_accName(child, name);
    *name = SysAllocString(name_.c_str());
    // The client owns the returned BSTR and frees it, so each call allocates a fresh copy. A null
    // result means that the allocation failed.
    return *name == nullptr ? E_OUTOFMEMORY : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** found) override {
    return standard_->get_accChild(child, found);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override {
    return standard_->get_accFocus(focused);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override {
    return standard_->get_accSelection(selected);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
    return standard_->accSelect(how, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    return standard_->accHitTest(x, y, found);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    // This reaches only the standard object; name_ stays as it was, and get_accName goes on
    // answering with it.
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can't be put on the stack or deleted from outside: it ends through
  // Release.
  ~Renamed() { standard_->Release(); }

  IAccessible* standard_;
  std::wstring name_;
  // Starts at 1 for the creator, who must call Release once; AnswerWithName does so after handing
  // the object over.
  LONG references_ = 1;
};

// The box's own procedure and its name, in the box's user data: the system's subclassing helpers
// look theirs up in a window property on every message, which under Wine is a round trip to its
// server each time.
struct Named {
  WNDPROC standard;
  std::wstring name;
};

LRESULT CALLBACK AnswerWithName(HWND control, UINT message, WPARAM w, LPARAM l) {
  auto* named = reinterpret_cast<Named*>(GetWindowLongPtrW(control, GWLP_USERDATA));
  // Only the low 32 bits are compared. OBJID_CLIENT is -4, and a 64-bit l may hold it
  // sign-extended or as plain 0xFFFFFFFC; both become the same DWORD.
  if (message == WM_GETOBJECT && static_cast<DWORD>(l) == static_cast<DWORD>(OBJID_CLIENT)) {
    IAccessible* standard = nullptr;
    // If the system can't supply its object, the message falls through to the standard procedure
    // and gets the usual answer.
    if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, kAccessible,
                                            reinterpret_cast<void**>(&standard)))) {
      auto* renamed = new Renamed(standard, named->name);
      const LRESULT answer = LresultFromObject(kAccessible, w, renamed);
      // LresultFromObject takes the references it needs, so the creator's own is dropped here
      // whether or not it succeeded.
      renamed->Release();
      return answer;
    }
  }
  // Copied out first, because the call at the end still needs it after named is deleted.
  const WNDPROC standard = named->standard;
  if (message == WM_NCDESTROY) {
    // WM_NCDESTROY is the last message a window gets. The procedure and user data are put back
    // before the record is freed, so nothing points at it afterwards.
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(standard));
    SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    delete named;
  }
  return CallWindowProcW(standard, control, message, w, l);
}

}  // namespace

// The control's user data must be free for this use, and the call made once per control: a second
// would save AnswerWithName as its own standard procedure.
void NameForScreenReaders(HWND control, const std::wstring& name) {
  auto* named = new Named{nullptr, name};
  // The record goes in before the procedure, since AnswerWithName reads it on every message.
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(named));
  named->standard = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AnswerWithName)));
}

// A thread already in a multithreaded apartment stays there, and answers as well.
ComApartment::ComApartment()
    : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
  // CoUninitialize must balance each successful CoInitializeEx, including one that returned
  // S_FALSE because the thread had already joined. A failed one must not be balanced.
  if (joined_) CoUninitialize();
}

}  // namespace vcl::win32
