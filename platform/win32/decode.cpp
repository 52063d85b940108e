// Decoding of PNG and JPEG pictures held in memory into image slots, by the Windows Imaging
// Component.
#include <objbase.h>
#include <wincodec.h>

#include <climits>
#include <utility>

#include "platform/common/backend.h"
#include "platform/common/surfaces.h"

namespace platform {
namespace {

// Holds one reference to a COM object and gives it back.
template <typename T>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (object_ != nullptr) object_->Release();
  }
  T* operator->() const { return object_; }
  T* get() const { return object_; }
  T** out() { return &object_; }

 private:
  T* object_ = nullptr;
};

// The factory, made once: making it loads the codecs.
IWICImagingFactory* factory() {
  static IWICImagingFactory* made = [] {
    // S_FALSE and RPC_E_CHANGED_MODE: COM is already there for this thread, which serves too.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* object = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&object)))) {
      object = nullptr;
    }
    return object;
  }();
  return made;
}

// Whether the frame's own pixel format carries transparency: alpha channel or a transparent
// palette entry.
bool hasAlpha(IWICImagingFactory* wic, IWICBitmapFrameDecode* frame) {
  WICPixelFormatGUID format;
  Com<IWICComponentInfo> component;
  Com<IWICPixelFormatInfo2> info;
  BOOL transparent = FALSE;
  return SUCCEEDED(frame->GetPixelFormat(&format)) &&
         SUCCEEDED(wic->CreateComponentInfo(format, component.out())) &&
         SUCCEEDED(component->QueryInterface(IID_PPV_ARGS(info.out()))) &&
         SUCCEEDED(info->SupportsTransparency(&transparent)) && transparent;
}

bool decode(const unsigned char* data, std::size_t size, surfaces::Image& image) {
  IWICImagingFactory* wic = factory();
  if (wic == nullptr || size > UINT_MAX) return false;
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  GUID container;
  if (FAILED(wic->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) ||
      FAILED(wic->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                          decoder.out())) ||
      FAILED(decoder->GetContainerFormat(&container)) ||
      FAILED(decoder->GetFrame(0, frame.out()))) {
    return false;
  }
  // The game's pictures are PNG and JPEG; other formats Windows can read are refused, as on Linux.
  const bool png = IsEqualGUID(container, GUID_ContainerFormatPng);
  if (!png && !IsEqualGUID(container, GUID_ContainerFormatJpeg)) return false;
  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > surfaces::maxImageSide || height > surfaces::maxImageSide) {
    return false;
  }
  image.hasAlpha = png && hasAlpha(wic, frame.get());
  // Blue, green, red, alpha bytes, not premultiplied: on a little-endian machine the image's
  // own 0xAARRGGBB pixels, written in place.
  Com<IWICFormatConverter> converter;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  return SUCCEEDED(wic->CreateFormatConverter(converter.out())) &&
         SUCCEEDED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                         WICBitmapDitherTypeNone, nullptr, 0.0,
                                         WICBitmapPaletteTypeCustom)) &&
         SUCCEEDED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                         reinterpret_cast<BYTE*>(image.pixels.data())));
}

}  // namespace

bool decodeImage(std::int64_t slot, const unsigned char* data, std::size_t size) {
  if (slot < 0 || slot >= imageSlotCount || data == nullptr || backend::imageRefused(slot)) {
    return false;
  }
  surfaces::Image image;
  return decode(data, size, image) && surfaces::storeImage(slot, std::move(image));
}

}  // namespace platform
