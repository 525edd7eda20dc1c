#include "app/printing/SaveAsPdf.h"

#include "app/printing/PrintText.h"
#include "app/printing/ReportDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace gearmod {

// The desktop's dialog for the file of the report, on the proposed file. A name typed without
// an extension gets ".pdf". Qt's own dialog reads quotes in a typed name as the marks of a list
// of names, even where only one file is asked for, and would save `a "q" b.pdf` as "q": a name
// typed with quotes is taken as typed. The texts of saving the report are its own; the dialog
// is none of its own for the desktop and accessibility clients, which see Qt's.
class PdfFileDialog : public QFileDialog {
    Q_DECLARE_TR_FUNCTIONS(gearmod::PdfFileDialog)

public:
    PdfFileDialog(QWidget *owner, const QString &proposed)
        : QFileDialog(owner, Caption(), QString(), tr("PDF documents (*.pdf)")) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setDefaultSuffix(QStringLiteral("pdf"));
        selectFile(proposed);
    }

    // The file chosen, once the dialog is accepted.
    QString Chosen() const { return typed_.isEmpty() ? selectedFiles().value(0) : typed_; }

    static QString Caption() { return tr("Save the Report as PDF"); }

    // Whether the user lets the file of the name be replaced.
    static bool MayReplace(QWidget *owner, const QString &name) {
        return QMessageBox::question(owner, Caption(),
                                     tr("\"%1\" already exists. Do you want to replace it?")
                                         .arg(Shortened(QDir::toNativeSeparators(name))),
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }

protected:
    void accept() override {
        // The name field of Qt's own dialog; a desktop's dialog takes the name as typed.
        const auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString text = field != nullptr ? field->text() : QString();
        if (!text.contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        QString name = QDir(directory()).absoluteFilePath(text);
        if (QFileInfo(name).isDir()) {
            setDirectory(name);
            return;
        }
        if (QFileInfo(name).suffix().isEmpty()) {
            name += QStringLiteral(".pdf");
        }
        if (QFileInfo::exists(name) && !MayReplace(this, name)) {
            return;
        }
        typed_ = name;
        // Past the reading of the typed name as a list.
        done(QDialog::Accepted);
    }

private:
    QString typed_;
};

QString SaveReportAsPdf(QWidget *owner, const Report &report, QString *saved) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    const QString proposed =
        QDir(folder).filePath(ReportDocument::Title() + QStringLiteral(".pdf"));
    PdfFileDialog dialog(owner, proposed);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    QString name = dialog.Chosen();
    if (name.isEmpty()) {
        return {};
    }
    // A desktop's dialog that gave the name as typed, without the extension of its filter.
    if (QFileInfo(name).suffix().isEmpty()) {
        name += QStringLiteral(".pdf");
        if (QFileInfo::exists(name) && !PdfFileDialog::MayReplace(owner, name)) {
            return {};
        }
    }
    const auto failure = [&name](const QString &why) {
        return PdfFileDialog::tr("The report could not be saved as \"%1\": %2")
            .arg(Shortened(QDir::toNativeSeparators(name)), Sentence(why));
    };
    const std::optional<QByteArray> document = ReportDocument::Pdf(report, ReportPage());
    if (!document) {
        return failure(PdfFileDialog::tr("it could not be laid out"));
    }
    // Written under another name first, straight to the file system, and renamed over the
    // target only once every byte of it is written: a file that was there stays whole unless
    // the new one is.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QFileInfo target(name);
        // The file device names the path in its reason; the box names it once.
        if (target.exists() && ::access(QFile::encodeName(name).constData(), W_OK) != 0) {
            return failure(QString::fromLocal8Bit(std::strerror(errno)));
        }
        return failure(file.errorString());
    }
    // A write that the file system cuts short writes what fits and says nothing; the write of
    // the rest then fails with the reason.
    for (qsizetype at = 0; at < document->size();) {
        const qint64 written = file.write(document->constData() + at, document->size() - at);
        if (written <= 0) {
            const QString why = file.errorString();
            file.cancelWriting();
            return failure(why.isEmpty() ? PdfFileDialog::tr("it could not be written whole")
                                         : why);
        }
        at += static_cast<qsizetype>(written);
    }
    if (!file.commit()) {
        return failure(file.errorString());
    }
    if (saved != nullptr) {
        *saved = name;
    }
    return {};
}

} // namespace gearmod
