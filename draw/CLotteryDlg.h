/*
 * The show's main window: a modal dialog that paints from a referenced app, which must outlive it.
 */
#pragma once

#include <QDialog>

class CLotteryApp;

// The show's main window.
class CLotteryDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLotteryDlg(CLotteryApp& app, QWidget* parent = nullptr);
    int DoModal();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CLotteryApp& m_app;
};
