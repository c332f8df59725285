#pragma once

#include "client/content/download/DownloadManager.h"
#include "client/content/download/TestDownload.h"
#include "client/content/download/WebDownloadHandler.h"
#include "client/content/pack/UpdateZip.h"
#include "client/content/pack/updateResourceManager.h"
#include "client/content/update/UpdateManager.h"

namespace tarsk {

/// What keeps the content current: the hot update, the first-run pack and the on-demand downloads.
using DeliveryTypes = TypeList<UpdateManager, UpdateManager::CallbackIntFloat, DownloadManager, WebDownloadHandler,
                               WebDownloadHandler::CallbackFileSize, WebDownloadHandler::CallbackProgress,
                               WebDownloadHandler::CallbackError, WebDownloadHandler::CallbackFile,
                               updateResourceManager, updateResourceManager::ErrorType, UpdateZip, TestDownload>;

} // namespace tarsk
