object W: TW
  Font.Style = [fsBold, fsItalic]
  L = ('a' + 'b'
    'c')
end
