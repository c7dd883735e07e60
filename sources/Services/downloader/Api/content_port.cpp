#include "sources/Services/downloader/Api/content_port.h"

#include "TolmarEngine/native/common/content.h"

namespace downloader::api {
namespace {

constexpr ContentPort kEngineContent = {
    &content::checkForUpdates,
    &content::requestDiffs,
    &content::cancelUpdateCheck,
    &content::clearDownloads,
    &content::isDownloading,
    &content::getDownloadingNames,
    &content::getDownloadSize,
    &content::getDownloadedSize,
    &content::startDownload,
    &content::isAvailable,
    &content::getSize,
    &content::getArchivePath,
    &content::remove,
    &content::setStaticContentName,
};

const ContentPort* gContentPort = &kEngineContent;

} // namespace

const ContentPort& contentPort() {
    return *gContentPort;
}

namespace testing {
void setContentPort(const ContentPort* port) {
    gContentPort = port ? port : &kEngineContent;
}
} // namespace testing

} // namespace downloader::api
