#pragma once
// A box that shows a picture at its natural size from its top-left corner,
// unscaled and clipped to the box. Where the picture does not reach, nothing is
// painted, so whatever lies beneath shows through.
#include <QImage>
#include <QLabel>
#include <functional>

namespace ladoris {

class PictureBox : public QLabel {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Loads the bitmap file of that bare name from the working directory (letter
    // case does not matter). A failure raises ladoris::Error with the loader's
    // message ("Cannot open file <name>", "Bitmap image is not valid",
    // "Stream read error") and leaves the shown picture as it was. A file of
    // zero bytes loads as an empty picture.
    void loadFromFile(const QString& bareName);
    void setImage(const QImage& image);
    // Shows the picture that `make` returns, made when it is first painted or
    // asked for: a window that is never shown never decodes its picture. When
    // `make` fails, the box stays without a picture; a failure while painting
    // is shown in the error box after the painting, one asked for is raised.
    void setImageLater(std::function<QImage()> make);
    void clearPicture();
    bool hasPicture() const { return !picture().isNull(); }
    QImage image() const { return picture(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& picture() const;

    mutable QImage image_;
    mutable std::function<QImage()> make_;
};

}  // namespace ladoris
