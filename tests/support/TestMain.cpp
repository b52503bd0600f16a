// Common main of the test programs: a real QApplication on the offscreen platform and
// Brazilian regional settings, unless a test sets another locale itself; after every
// test the seams are back to the real thing.
#include <gtest/gtest.h>

#include "Application.h"
#include "Ganchos.h"

#include <QLocale>

namespace {

class TRestauraGanchos : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { RestaurarGanchos(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TRestauraGanchos);
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return RUN_ALL_TESTS();
}
