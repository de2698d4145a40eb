#include "service/community/JpegDecoding.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace JpegDecoding {

namespace {

// libjpeg reports an error by a call that must not return: it jumps back
// to where decoding began. Nothing with a destructor lives between the two.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Errors *>(info->err)->jump, 1);
}

// The decoder's own messages would only add lines to the request log.
void quiet(j_common_ptr)
{
}

bool decodeWith(jpeg_decompress_struct &info, QByteArrayView jpeg, QSize frame)
{
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (int(info.image_width) != frame.width() || int(info.image_height) != frame.height())
        return false;
    if (info.num_components != 1 && info.num_components != 3 && info.num_components != 4)
        return false;
    info.scale_num = 1;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    const auto rowBytes = JDIMENSION(info.output_width * JDIMENSION(info.output_components));
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowBytes, 1);
    while (info.output_scanline < info.output_height) {
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool decodes(QByteArrayView jpeg, QSize frame)
{
    jpeg_decompress_struct info {};
    Errors errors {};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = fail;
    errors.manager.output_message = quiet;
    jpeg_create_decompress(&info);
    bool decoded = false;
    if (setjmp(errors.jump) == 0)
        decoded = decodeWith(info, jpeg, frame);
    jpeg_destroy_decompress(&info);
    return decoded;
}

} // namespace JpegDecoding
