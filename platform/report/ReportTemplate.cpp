/*
 * Builds a template page's bands and objects and finds them again. The page owns each one through
 * unique_ptr and hands out raw pointers that stay valid while the page lives. Items keep the order
 * they were added in, and each lookup returns the first match in that order.
 */
#include "ReportTemplate.h"

#include "Errors.h"

#include <QFile>
#include <QFileInfo>

void TfrMemoView::SetExpression(const QString& text)
{
    // The whole text goes in as a single line and replaces any lines the memo held.
    Memo = QStringList{text};
    Expression = true;
}

void TfrPictureView::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Svg.clear();
        // A path that exists but cannot be opened reports AccessDenied; one that does not exist
        // reports FileNotFound.
        throw EInOutError(QFileInfo::exists(path) ? EInOutError::AccessDenied : EInOutError::FileNotFound);
    }
    Svg = file.readAll();
}

TfrBand* TfrPage::AddBand(TfrBandType type, const QString& name, double y, double height)
{
    auto band = std::make_unique<TfrBand>();
    band->Name = name;
    band->Type = type;
    band->Y = y;
    band->Height = height;
    FBands.push_back(std::move(band));
    return FBands.back().get();
}

namespace {

// Shared by AddMemo and AddPicture. The raw pointer is taken before the move, since the unique_ptr
// is empty afterwards.
template <typename T>
T* Place(std::vector<std::unique_ptr<TfrView>>& objects, const QString& name, double x, double y, double width,
         double height)
{
    auto view = std::make_unique<T>();
    view->Name = name;
    view->X = x;
    view->Y = y;
    view->Width = width;
    view->Height = height;
    T* raw = view.get();
    objects.push_back(std::move(view));
    return raw;
}

} // namespace

TfrMemoView* TfrPage::AddMemo(const QString& name, double x, double y, double width, double height)
{
    return Place<TfrMemoView>(FObjects, name, x, y, width, height);
}

TfrPictureView* TfrPage::AddPicture(const QString& name, double x, double y, double width, double height)
{
    return Place<TfrPictureView>(FObjects, name, x, y, width, height);
}

TfrView* TfrPage::FindObject(const QString& name) const
{
    for (const auto& view : FObjects)
        if (view->Name.compare(name, Qt::CaseInsensitive) == 0)
            return view.get();
    return nullptr;
}

TfrBand* TfrPage::FindBand(const QString& name) const
{
    for (const auto& band : FBands)
        if (band->Name.compare(name, Qt::CaseInsensitive) == 0)
            return band.get();
    return nullptr;
}

TfrBand* TfrPage::BandOf(const TfrView* view) const
{
    for (const auto& band : FBands)
        if (band->Holds(view->Y))
            return band.get();
    return nullptr;
}
