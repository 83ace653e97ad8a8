// Checks the headers and imports of Zindrel.exe as tools/windows.sh builds
// it: a 64-bit Windows GUI program that runs from its one file, needing no DLL
// beyond those of Windows itself.

#include "windowsfiles.h"

#include <QFile>
#include <QTest>

class tst_WindowsExe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isX64GuiProgram();
    void importsOnlyWindowsDlls();

private:
    PeFile m_pe;
};

void tst_WindowsExe::initTestCase()
{
    QFile file(QStringLiteral(ZINDREL_EXE));
    QVERIFY2(file.open(QIODevice::ReadOnly),
        qPrintable(file.fileName() + QStringLiteral(": ") + file.errorString()
            + QStringLiteral(" (tools/windows.sh builds it)")));
    QString error;
    QVERIFY2(readPeFile(file.readAll(), &m_pe, &error), qPrintable(error));
}

void tst_WindowsExe::isX64GuiProgram()
{
    QCOMPARE(m_pe.machine, 0x8664); // IMAGE_FILE_MACHINE_AMD64
    QCOMPARE(m_pe.optionalHeaderMagic, 0x20b); // PE32+
    QCOMPARE(m_pe.subsystem, 2); // IMAGE_SUBSYSTEM_WINDOWS_GUI: no console
}

void tst_WindowsExe::importsOnlyWindowsDlls()
{
    // System DLLs that Qt and the MinGW runtime may use. Anything else (Qt's
    // own DLLs, libstdc++, libgcc, winpthread) would have to ship beside the
    // program.
    static const QStringList windowsDlls = {
        // API sets of Windows 8 and later.
        QStringLiteral("api-ms-win-core-synch-l1-2-0.dll"),
        QStringLiteral("api-ms-win-core-winrt-l1-1-0.dll"),
        QStringLiteral("api-ms-win-core-winrt-string-l1-1-0.dll"),
        QStringLiteral("advapi32.dll"),
        QStringLiteral("authz.dll"),
        QStringLiteral("comdlg32.dll"),
        QStringLiteral("d2d1.dll"),
        QStringLiteral("d3d9.dll"),
        QStringLiteral("d3d11.dll"),
        QStringLiteral("dwmapi.dll"),
        QStringLiteral("dwrite.dll"),
        QStringLiteral("dxgi.dll"),
        QStringLiteral("gdi32.dll"),
        QStringLiteral("imm32.dll"),
        QStringLiteral("kernel32.dll"),
        QStringLiteral("msvcrt.dll"),
        QStringLiteral("netapi32.dll"),
        QStringLiteral("ole32.dll"),
        QStringLiteral("oleaut32.dll"),
        QStringLiteral("setupapi.dll"),
        QStringLiteral("shcore.dll"),
        QStringLiteral("shell32.dll"),
        QStringLiteral("shlwapi.dll"),
        QStringLiteral("user32.dll"),
        QStringLiteral("userenv.dll"),
        QStringLiteral("uxtheme.dll"),
        QStringLiteral("version.dll"),
        QStringLiteral("winmm.dll"),
        QStringLiteral("ws2_32.dll"),
        QStringLiteral("wtsapi32.dll"),
    };
    QVERIFY(!m_pe.importedDlls.isEmpty());
    QStringList others;
    for (const QString &dll : std::as_const(m_pe.importedDlls)) {
        if (!windowsDlls.contains(dll.toLower()))
            others << dll;
    }
    QVERIFY2(others.isEmpty(), qPrintable(QStringLiteral("imports ") + others.join(u' ')));
}

QTEST_APPLESS_MAIN(tst_WindowsExe)
#include "tst_windowsexe.moc"
