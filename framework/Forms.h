// SPDX-License-Identifier: MIT
#pragma once
// Forms and the application object.
//
// A form is a top-level window control. Its settings and components may come from a form
// resource: the bytes of an object stream ("TPF0") registered under the form's class name with
// RegisterFormResource; Application->CreateForm reads it into the new form (the reader creates
// the components, sets the properties, binds the events to the form's published methods) and
// then runs OnCreate.
//
// The application runs one message loop (Run) and nested ones (ProcessMessages, modal forms,
// message boxes); Terminate ends them all. An exception that escapes a message handler is
// caught where the window procedure was called and shown by HandleException in the message box.
#include "framework/ComponentLink.h"
#include "framework/Controls.h"
#include "framework/Icons.h"
#include "framework/SizeConstraints.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TFormState { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormStates = TSet<TFormState>;
// fsMDIForm: a frame whose client window holds child forms; fsMDIChild: a form living inside the
// main form's client window; fsStayOnTop: above the other top-level windows.
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
// tbHorizontal: children stacked one above the other, each as wide as the client; tbVertical: side
// by side. Past three children both make a grid.
enum TTileMode { tbHorizontal, tbVertical };

extern const TEnumInfo TBorderIconInfo;
extern const TEnumInfo TPositionInfo;
extern const TEnumInfo TFormStyleInfo;
extern const TEnumInfo TTileModeInfo;

class TMenuItem;

using TModalResult = int32_t;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7;
constexpr TModalResult mrAll = 8;

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
// A key press (WM_KEYDOWN or WM_SYSKEYDOWN) offered as a shortcut; set Handled to take it.
using TShortCutEvent = TEvent<TMessage&, bool&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

class TCustomForm : public TWinControl {
    QX5_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* AOwner = nullptr);
    ~TCustomForm() override;
    // Runs OnCreate (after the form resource, when there is one, was read).
    void AfterConstruction() override;
    void Dispatch(TMessage& Message) override;

    // Asks the form to close through its window (WM_CLOSE), as a user's close would.
    void Close();
    virtual bool CloseQuery();
    void Show();
    void Hide() { SetVisible(false); }
    // Shows the form modally and runs a nested loop until ModalResult is set or the form is
    // closed; other forms are disabled meanwhile.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    void Release();  // destroyed once the current message is done

    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TIcon* Icon() const { return FIcon.get(); }
    // Limits of the window's size, answered in WM_GETMINMAXINFO (0: the platform's own limit).
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    TCanvas* Canvas() const { return FCanvas.get(); }  // has a context only during OnPaint
    TFormStates FormState() const { return FFormState; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Value);
    // Moves the focus to the next (or previous) child in tab order that can take it.
    void SelectNext(TWinControl* Current, bool GoForward);

    int32_t ClientWidthValue() const { return ClientWidth(); }
    int32_t ClientHeightValue() const { return ClientHeight(); }
    void SetClientSize(int32_t AWidth, int32_t AHeight) override;
    TRect GetClientRect() const override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    // Sees every key press on the form before the focused control does (a menu's shortcuts).
    TShortCutEvent OnShortCut;
    // Offers a key press to OnShortCut; true when it was taken.
    virtual bool IsShortCut(TMessage& Message);
    // Ctrl+F6, Ctrl+Tab (Shift: backwards) and Ctrl+F4 pressed in an MDI child.
    bool MDIShortCut(const TMessage& Message);

    // ---- MDI ----
    // Set before the window exists (a later change makes the window again). An MDI child lives in
    // the client window of the application's main form, which must be an MDI form.
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    // An MDI form's client window: a child window filling what its aligned controls leave free.
    HWND ClientHandle() const { return FClientHandle; }
    // The children in z-order, the active one first; null when there is none.
    TCustomForm* ActiveMDIChild() const;
    int MDIChildCount() const { return static_cast<int>(FMDIChildren.size()); }
    TCustomForm* MDIChildren(int Index) const;
    // The MDI form an MDI child lives in (null for other forms).
    TCustomForm* MDIParent() const { return FMDIParent; }
    // Makes Child the active child: on top, its frame drawn active, the others inactive.
    void MDIActivate(TCustomForm* Child);
    // Layouts of the shown children that are not minimised (a maximised one is restored first).
    void Cascade();
    void Tile();
    TTileMode TileMode() const { return FTileMode; }
    void SetTileMode(TTileMode Value) { FTileMode = Value; }
    // Lines the minimised children up along the client's bottom edge.
    void ArrangeIcons();
    // Activates the child behind the active one (which goes to the back) / the backmost child.
    void Next();
    void Previous();
    // An item whose sub-items end with one item per shown child (the active one checked; a click
    // activates it); the item's own sub-items stay first.
    TMenuItem* WindowMenu() const { return FWindowMenu; }
    void SetWindowMenu(TMenuItem* Value);
    // An MDI child's own window states inside the client window (the platform has none for child
    // windows): maximised fills the client, minimised is a caption bar along the bottom.
    void MDIChildMaximize();
    void MDIChildMinimize();
    void MDIChildRestore();
    bool MDIChildMaximized() const { return FMDIState == mdsMaximized; }
    bool MDIChildMinimized() const { return FMDIState == mdsMinimized; }
    // The client rectangle (client-window coordinates) a maximised child fills.
    TRect MDIClientArea() const;
    // The MDI child that holds Window (itself or one of its descendants), if any.
    static TCustomForm* FindMDIChild(HWND Window);

    // Reads the form resource registered for this form's class, if any (CreateForm calls it).
    bool ReadFormResource();
    // Its controls, then the components it owns that no control holds (theme components,
    // menus): a form written whole keeps them all.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void PaintWindow(TDeviceContext& DC) override;
    virtual void DoCreate();
    virtual void DoClose(TCloseAction& Action);
    virtual void DoShow();
    virtual void DoHide();
    void Loaded() override;
    bool CanAutoSize(int32_t& NewWidth, int32_t& NewHeight) override;
    bool WantsKey(uint16_t) const override { return false; }

    virtual void WMClose(TMessage& Message);
    virtual void WMActivate(TMessage& Message);
    virtual void WMGetMinMaxInfo(TMessage& Message);
    void WMSize(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    // An accelerator character: the first control that knows it takes it.
    virtual void CMDialogChar(TMessage& Message);
    void CMFocusChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void AlignControls() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    TBorderIcons FBorderIcons = {biSystemMenu, biMinimize, biMaximize};
    TBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    std::unique_ptr<TIcon> FIcon;
    std::unique_ptr<TSizeConstraints> FConstraints;
    std::unique_ptr<TCanvas> FCanvas;
    bool FResourceRead = false;
    TFormStates FFormState;
    TModalResult FModalResult = mrNone;
    TWinControl* FActiveControl = nullptr;
    int32_t FClientWidth = -1, FClientHeight = -1;  // asked for before the window existed

private:
    void PlaceOnScreen();
    // MDI (Forms_mdi.cpp).
    enum TMDIChildState { mdsNormal, mdsMaximized, mdsMinimized };
    void CreateClientWindow();
    LRESULT ClientWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    void PlaceClientWindow();
    void MDIChildAdded(TCustomForm* Child);
    void MDIChildRemoved(const TComponent* Child, bool WasActive, bool WasMaximized);
    void UpdateWindowMenu();
    void ClearWindowMenu();
    // The shown children, front to back.
    std::vector<TCustomForm*> MDIChildrenInZOrder() const;
    // Those a cascade or tile places: all but the minimised ones.
    std::vector<TCustomForm*> ArrangedMDIChildren() const;
    // Handles the messages an MDI child answers itself; true when Message was taken.
    bool MDIChildMessage(TMessage& Message);
    void MDIChildPlace(const TRect& R);
    TFormStyle FFormStyle = fsNormal;
    TTileMode FTileMode = tbHorizontal;
    HWND FClientHandle;
    std::vector<TCustomForm*> FMDIChildren;  // z-order, active first; not owned
    TCustomForm* FMDIParent = nullptr;
    TMDIChildState FMDIState = mdsNormal;
    bool FActiveInMDI = false;  // the child's frame shows active
    TRect FMDINormalBounds;     // client-window coordinates, before a state change
    TComponentLink<TMenuItem> FWindowMenu{*this};
    std::vector<TMenuItem*> FWindowMenuItems;  // owned by FWindowMenu
};

class TForm : public TCustomForm {
    QX5_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* AOwner = nullptr) : TCustomForm(AOwner) {}
};

// Registers the framework's control classes (forms, label, button, memo, progress bar) with the
// class registry, so that form resources can name them; reading a form resource does it.
void RegisterFrameworkControls();

// Form resources by form class name.
void RegisterFormResource(std::string_view ClassName, std::string Bytes);
void UnregisterFormResource(std::string_view ClassName);
const std::string* FindFormResource(std::string_view ClassName);

using TExceptionEvent = TEvent<TObject*, const std::exception&>;

class TApplication : public TComponent {
    QX5_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner = nullptr);
    ~TApplication() override;

    // Starts afresh: not terminated, no main form (the window system starts on first use).
    void Initialize();
    // Makes a form owned by the application, reads its form resource and runs OnCreate (with
    // Reference already set); the first form made becomes the main form. When that fails the
    // form is destroyed and Reference is null.
    template <class T>
    void CreateForm(T*& Reference)
    {
        FormCreated(CompleteConstruction(new T(this), &Reference));
    }
    // Shows the main form and dispatches messages until Terminate (or the main form closes).
    void Run();
    // Dispatches every message that is waiting, then returns.
    void ProcessMessages();
    // Dispatches one message, waiting for it when none is waiting.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    TCustomForm* MainForm() const { return FMainForm; }
    bool ShowMainForm = true;

    // Shows the current exception's message in the message box (or hands it to OnException).
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& E);
    TExceptionEvent OnException;
    TNotifyEvent OnIdle;

    // The application as a whole: Minimize iconifies the main form, Restore brings it back; the
    // events also follow the user minimising or restoring the main form through its frame.
    void Minimize();
    void Restore();
    bool Minimized() const { return FMinimized; }
    // Whether one of the application's windows is active.
    bool Active() const { return FActive; }
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // The plain modal message box: the text (UTF-8, lines split at CR LF), the caption (the
    // title when empty), OK. Answers the button that closed it (IDOK).
    int MessageBox(const std::string& Text, const std::string& Caption = {}, UINT Flags = 0);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TCustomForm;
    void FormCreated(TCustomForm* Form);
    void MainFormSized(WPARAM Kind);
    void FormActivated(bool Activated, HWND Other);
    bool ProcessMessage();
    // A press anywhere in an MDI child activates it (the platform activates top-level windows only).
    void ActivateMDIChildOnClick(const MSG& Msg);

    std::string FTitle;
    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FHandlingException = false;
    bool FMinimized = false;
    bool FActive = false;
};

// The one application object.
extern TApplication* Application;

constexpr int IDOK = 1;
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONERROR = 0x0010;
