#pragma once

#include "quillet/shell/FXVersion.h"
#include "uikit/FXDialogForm.h"

#include <QList>
#include <QUrl>

namespace quillet {

class FXBlurMaterial;
class FXButton;
class FXLabel;
class FXValueLabel;

// The modal help window: the program's name, version, ownership and where to get support.
class TFormHelp : public FXDialogForm {
    Q_OBJECT
public:
    // Without translucent effects the backgrounds are plain.
    TFormHelp(QWidget* parent, const FXVersion& version, bool translucentEffects);

    static QUrl SupportAddress();

    // The backdrops behind the content, the title bar and the bottom strip.
    const QList<FXBlurMaterial*>& Materials() const { return FMaterials; }
    FXValueLabel* VersionLabel() const { return FVersion; }
    FXButton* SupportButton() const { return FSupport; }
    FXButton* DoneButton() const { return FDone; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<FXBlurMaterial*> FMaterials;
    FXBlurMaterial* FContentMaterial = nullptr;
    FXBlurMaterial* FTitleMaterial = nullptr;
    FXBlurMaterial* FStripMaterial = nullptr;
    QWidget* FStrip = nullptr;
    FXValueLabel* FVersion = nullptr;
    FXButton* FSupport = nullptr;
    FXButton* FDone = nullptr;
};

} // namespace quillet
