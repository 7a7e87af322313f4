#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "support/AppTest.h"
#include "support/StartedProgram.h"
#include "ui/display/DataFiles.h"
#include "ui/display/Sprites.h"

using namespace kinemor;

namespace {

// A folder whose name is not valid UTF-8 (Latin-1 bytes, as an old archive unpacks them):
// its text form decodes lossily, and that text names no folder on the disk.
const QByteArray OddName = QByteArray("urok-") + char(0xe9) + char(0xff) + "-kinemor";

// Works inside such a folder, made in a temporary one, and leaves it as it was found.
class OddFolder {
  public:
    OddFolder() : home_(QFile::encodeName(QDir::currentPath())) {
        path_ = QFile::encodeName(root_.path()) + '/' + OddName;
        made_ = ::mkdir(path_.constData(), 0700) == 0 && ::chdir(path_.constData()) == 0;
    }
    ~OddFolder() {
        for (const char* name : {"obj1.bmp", "obj2.bmp", "obj3.bmp"})
            ::unlink(name);
        if (::chdir(home_.constData()) == 0) ::rmdir(path_.constData());
    }
    bool Made() const { return made_; }

  private:
    QTemporaryDir root_;
    QByteArray home_;
    QByteArray path_;
    bool made_ = false;
};

// The user's own sprites, by names relative to the working folder, of a size the installed
// ones do not have.
void WriteOwnSprites() {
    for (int digit = 1; digit <= 3; ++digit) {
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(QStringLiteral("obj%1.bmp").arg(digit), "BMP"));
    }
}

} // namespace

class TestOddWorkingFolder : public QObject {
    Q_OBJECT
  private slots:
    void startsWithItsOwnSprites() {
        OddFolder folder;
        QVERIFY(folder.Made());
        QVERIFY(!QFileInfo::exists(QDir::currentPath()));
        WriteOwnSprites();
        StartedProgram program;
        program.main->N12Click();
        QCOMPARE(program.m().Scene.Count, 2);
        for (int k = 1; k <= 2; ++k) {
            QCOMPARE(program.m().Scene.Objs(k).BaseW, 6);
            QCOMPARE(program.m().Scene.Objs(k).BaseH, 4);
        }
        QVERIFY2(RecordedErrors().isEmpty(), qPrintable(RecordedErrors().join('\n')));
    }

    // No sprite there and none installed: the error still names the file, and a folder.
    void missingSpriteIsReported() {
        OddFolder folder;
        QVERIFY(folder.Made());
        const DataFileChoice choice =
            ChooseDataFile(QStringLiteral("obj2.bmp"), QDir::currentPath(), QString());
        try {
            LoadSpriteFile(choice, 2);
            QFAIL("a missing sprite was read");
        } catch (const std::runtime_error& error) {
            const QString text = QString::fromStdString(error.what());
            QVERIFY2(text.contains(QStringLiteral("obj2.bmp")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("kinemor")), qPrintable(text));
        }
    }
};

KINEMOR_APP_TEST_MAIN(TestOddWorkingFolder)
#include "test_odd_working_folder.moc"
