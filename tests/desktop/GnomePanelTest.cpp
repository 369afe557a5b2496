// The headset panel on GNOME Shell: its picture in the tray, read back from
// the status-notifier item it registers with the shell's tray host, and its
// about and lighting forms, which open centred over it.
#include <QImage>
#include <QRect>

#include <set>

#include "desktop/GnomeDesktop.h"

namespace {

using namespace gnome_desktop;

// What the tray host reads from the panel's status-notifier item.
struct TrayItem {
    std::string iconName;
    std::vector<QImage> pictures;  // IconPixmap: one picture per size
};

// A property of an object on the shell's bus, or null.
GVariant* property(const HeadlessGnome& gnome, const std::string& service, const std::string& path,
                   const char* interface, const char* name) {
    GVariant* reply = gnome.call(service.c_str(), path.c_str(), "org.freedesktop.DBus.Properties", "Get",
                                 g_variant_new("(ss)", interface, name));
    if (reply == nullptr) {
        return nullptr;
    }
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

// The items the tray host shows, as "service@path" (the watcher's form).
std::vector<std::string> trayItems(const HeadlessGnome& gnome) {
    std::vector<std::string> items;
    if (GVariant* value = property(gnome, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                   "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems")) {
        gsize count = 0;
        const gchar** names = g_variant_get_strv(value, &count);
        items.assign(names, names + count);
        g_free(names);
        g_variant_unref(value);
    }
    return items;
}

// ARGB32 pictures in network byte order, as the status-notifier interface sends them.
std::vector<QImage> picturesOf(GVariant* pixmaps) {
    std::vector<QImage> pictures;
    GVariantIter iter;
    g_variant_iter_init(&iter, pixmaps);
    gint32 width = 0;
    gint32 height = 0;
    GVariant* bytes = nullptr;
    while (g_variant_iter_next(&iter, "(ii@ay)", &width, &height, &bytes)) {
        gsize length = 0;
        const auto* data = static_cast<const guint8*>(g_variant_get_fixed_array(bytes, &length, 1));
        QImage picture(width, height, QImage::Format_ARGB32);
        if (width > 0 && height > 0 && length == static_cast<gsize>(width) * height * 4) {
            for (int i = 0; i < width * height; ++i) {
                const guint8* p = data + 4 * i;
                picture.setPixel(i % width, i / width, qRgba(p[1], p[2], p[3], p[0]));
            }
            pictures.push_back(picture);
        }
        g_variant_unref(bytes);
    }
    return pictures;
}

std::optional<TrayItem> readTrayItem(const HeadlessGnome& gnome) {
    const std::vector<std::string> items = trayItems(gnome);
    if (items.size() != 1) {
        return std::nullopt;
    }
    const size_t at = items[0].find('@');
    const std::string service = items[0].substr(0, at);
    const std::string path = at == std::string::npos ? "/StatusNotifierItem" : items[0].substr(at + 1);
    constexpr const char* item = "org.kde.StatusNotifierItem";
    TrayItem read;
    if (GVariant* name = property(gnome, service, path, item, "IconName")) {
        read.iconName = g_variant_get_string(name, nullptr);
        g_variant_unref(name);
    }
    if (GVariant* pixmaps = property(gnome, service, path, item, "IconPixmap")) {
        read.pictures = picturesOf(pixmaps);
        g_variant_unref(pixmaps);
    }
    return read;
}

int colours(const QImage& picture) {
    std::set<QRgb> seen;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            seen.insert(picture.pixel(x, y));
        }
    }
    return static_cast<int>(seen.size());
}

class GnomePanelTest : public GnomeDesktopTest {};

// The picture of the icon file its configuration names, at every size the
// host asks for; beside it the name of the program's icon in the installed
// theme, only when the theme has it.
TEST_P(GnomePanelTest, TrayShowsTheProgramsPicture) {
    const struct {
        const char* how;
        bool installIcon;
        const char* iconName;
    } cases[] = {
        {"no icon in the theme", false, ""},
        {"its icon installed in the theme", true, "sonvair-app"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.installIcon) {
            const std::string apps = home.path() + "/data/icons/hicolor/64x64/apps";
            fs::create_directories(apps);
            fs::copy_file(std::string(SONVAIR_PROGRAM_FOLDER) + "/SonvairApp.png", apps + "/sonvair-app.png");
        }
        ChildProcess program = start({SONVAIR_APP_EXE, "-servicestart", "--simulate"});
        std::optional<TrayItem> item;
        ASSERT_TRUE(waitFor([&] { return (item = readTrayItem(gnome)) && !item->pictures.empty(); }, 20s))
            << "no tray item with a picture: " << trayItems(gnome).size() << " items\n" << logOf("sonvair-app");
        EXPECT_EQ(item->iconName, c.iconName);
        bool small = false;
        for (const QImage& picture : item->pictures) {
            SCOPED_TRACE(std::to_string(picture.width()) + "x" + std::to_string(picture.height()));
            EXPECT_GT(colours(picture), 16) << "a plain picture";
            small = small || picture.width() <= 24;
        }
        EXPECT_TRUE(small) << "no picture at a top bar's size";
        std::this_thread::sleep_for(1s);  // the host draws it
        screen(std::string("tray-") + (c.installIcon ? "named" : "picture"));
        program.stop();
        ASSERT_TRUE(waitFor([&] { return trayItems(gnome).empty(); })) << "the item stayed after the panel ended";
    }
}

// The about form (third menu button) and the lighting form (the lighting tab
// of a skin without the lighting page), each from a panel just started:
// centred over the panel and clear of the top bar. Under XWayland the
// program places them; natively the shell does, as it does a modal dialog.
TEST_P(GnomePanelTest, FormsOpenCentredOverThePanel) {
    checkFormsOfFreshPanels(QRect(0, kTopBarHeight, kScreenWidth, kScreenHeight - kTopBarHeight),
                            [&](const ChildProcess& program) -> std::optional<QRect> {
        const std::optional<ShellWindow> panel = windowOf(program);
        return panel ? std::optional(panel->rect) : std::nullopt;
    });
}

INSTANTIATE_TEST_SUITE_P(Modes, GnomePanelTest, ::testing::Values(Mode::native, Mode::xwayland),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return nameOf(mode.param); });

}  // namespace
