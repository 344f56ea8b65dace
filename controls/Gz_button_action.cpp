// SPDX-License-Identifier: MIT
// TGzButton and its action: the caption, enabled state and image follow the action.
#include "controls/Gz_button.h"
#include "framework/ActnList.h"
#include "framework/TypInfo.h"

// The button's link also keeps its image index in step while it shows the action's.
class __attribute__((visibility("hidden"))) TGzButtonActionLink : public TControlActionLink {
    QX5_CLASS(TGzButtonActionLink, TControlActionLink)
public:
    explicit TGzButtonActionLink(TGzButton* AClient = nullptr) : TControlActionLink(AClient), FButton(AClient) {}
    void SetImageIndex(int32_t Value) override
    {
        if (const TCustomAction* a = LinkedAction(); a && FButton && FButton->ImageIndex() == a->ImageIndex())
            FButton->SetImageIndex(Value);
    }

private:
    TGzButton* FButton;
};

TClass TGzButtonActionLink::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzButtonActionLink>().Build();
    return &Info;
}

std::unique_ptr<TControlActionLink> TGzButton::CreateActionLink()
{
    return std::make_unique<TGzButtonActionLink>(this);
}

void TGzButton::ActionChange(TBasicAction* Sender, bool CheckDefaults)
{
    TGzControl::ActionChange(Sender, CheckDefaults);
    if (const auto* a = dynamic_cast<const TCustomAction*>(Sender))
        if (!CheckDefaults || FImageIndex == -1) SetImageIndex(a->ImageIndex());
    Invalidate();
}
